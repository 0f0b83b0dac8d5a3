/*
 * Hands out promotion records under the engine's autorelease scheme, so a caller keeping one must
 * retain it.
 */
#include "platform/QFRecommendStorageInfo.h"

QFRecommendStorageInfo* QFRecommendStorageInfo::create() {
    return engine::autoreleased(new QFRecommendStorageInfo());
}
