/*
 * Stores the frame's settings, then the view's progress, inside one hive transaction.
 */
#include "shell/ProgressSave.h"

#include "engine/KeyvaneView.h"
#include "platform/Hive.h"

LSTATUS SaveProgress(const FrameSettings& settings, const std::optional<LtrbRect>& outerRect,
                     CKeyvaneView& view) {
    // The current hive is set per thread, so the calling thread decides which connection writes.
    Hive* hive = CurrentUserHive();
    if (!hive) return ERROR_INVALID_HANDLE;
    return hive->Transaction([&] {
        StoreFrameSettings(settings, outerRect);
        view.SaveProgress();
        return ERROR_SUCCESS;
    });
}
