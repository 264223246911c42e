#pragma once
// A data asset: lines of text, of which the rate-us popup shows one at random.
#include <string>
#include <vector>

#include "platform/reflect/type_registry.h"

namespace sk {

struct KDR_TextCollectionScriptable {
    std::vector<std::string> TextCollection;

    static void Describe(TypeBuilder<KDR_TextCollectionScriptable>& t) {
        t.About("Lines of text, of which the rate-us popup shows one at random.");
        t.Field("TextCollection", &KDR_TextCollectionScriptable::TextCollection).Doc("The lines.").NonEmpty();
    }
};

}  // namespace sk
