/*
 * Describes one weighted choice by its weight and its element. The element is declared only as the
 * provider base, so `kindOfField` is registered to settle which concrete kind to create.
 */
#include "slots/dataModel/slots/WeightedReelElement.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& WeightedReelElement::classInfo() {
    static const ClassInfo info = RecordClass<WeightedReelElement>("dataModel.slots.WeightedReelElement")
                                      .field("weight", &WeightedReelElement::weight)
                                      .field("element", &WeightedReelElement::element)
                                      .typeProvider(&ReelSetProvider::kindOfField)
                                      .build();
    return info;
}

}  // namespace lumi
