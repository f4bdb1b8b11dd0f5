#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "platform/RegKey.h"
#include "shell/FrameSettings.h"

class CKeyvaneView;

// What an exit stores: the frame's settings and the learner's progress in the view, written as
// one transaction of the current user's hive, so that all of it lands or none of it does and the
// hive keeps every earlier value. Returns the transaction's status; without a hive nothing is
// written and the status is ERROR_INVALID_HANDLE.
LSTATUS SaveProgress(const FrameSettings& settings, const std::optional<LtrbRect>& outerRect,
                     CKeyvaneView& view);
