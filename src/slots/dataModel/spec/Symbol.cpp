/*
 * Describes the fields of a slot symbol for record mapping, so that a machine's symbols can be
 * read from its static data.
 */
#include "slots/dataModel/spec/Symbol.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& Symbol::classInfo() {
    // Built once, on the first call. A member left out of this list keeps its default when a
    // record is mapped.
    static const ClassInfo info = RecordClass<Symbol>("dataModel.spec.Symbol")
                                      .field("id", &Symbol::id)
                                      .field("name", &Symbol::name)
                                      .field("title", &Symbol::title)
                                      .field("image", &Symbol::image)
                                      .field("highlightSound", &Symbol::highlightSound)
                                      .field("visibleSound", &Symbol::visibleSound)
                                      .field("part", &Symbol::part)
                                      .field("sortOrder", &Symbol::sortOrder)
                                      .build();
    return info;
}

}  // namespace lumi
