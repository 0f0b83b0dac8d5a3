/*
 * Creates an instrument record that holds the header's defaults until its public fields are filled
 * in.
 */
#include "data/QFPropBaseData.h"

QFPropBaseData* QFPropBaseData::create() {
    return engine::createWith(new QFPropBaseData(), &QFPropBaseData::init);
}

bool QFPropBaseData::init() {
    return true;
}
