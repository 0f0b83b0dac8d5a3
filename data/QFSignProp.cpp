/*
 * Creates a sticker with its id and lock state already set, returned autoreleased, so a caller
 * that keeps it must retain it.
 */
#include "data/QFSignProp.h"

QFSignProp* QFSignProp::create(int signId, int isUnLock) {
    auto* sign = new QFSignProp();
    sign->signId = signId;
    sign->isUnLock = isUnLock;
    return engine::autoreleased(sign);
}
