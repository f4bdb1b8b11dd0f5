/*
 * Stores the frame's settings, then the view's progress, inside one transaction on the calling
 * thread's current hive, and turns its result code into a bool.
 */
#include "shell/ProgressSave.h"

#include "engine/KeyvaneView.h"
#include "platform/Hive.h"

bool SaveProgress(const FrameSettings& settings, const std::optional<LtrbRect>& outerRect,
                  CKeyvaneView& view) {
    Hive* hive = CurrentUserHive();
    if (!hive) return false;
    return hive->Transaction([&] {
        StoreFrameSettings(settings, outerRect);
        view.SaveProgress();
        return reg::ERROR_SUCCESS;
    }) == reg::ERROR_SUCCESS;
}
