#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "shell/FrameSettings.h"

class CKeyvaneView;

// What an exit stores: the frame's settings and the learner's progress in the view, written as
// one transaction of the current user's hive, so that all of it lands or none of it does and the
// hive keeps every earlier value. Returns whether it landed; without a hive nothing is written.
bool SaveProgress(const FrameSettings& settings, const std::optional<LtrbRect>& outerRect,
                  CKeyvaneView& view);
