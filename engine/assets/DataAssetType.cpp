#include "engine/assets/DataAssetType.h"

namespace engine {

const DataAssetType::Field* DataAssetType::FindField(const std::string& fieldName) const {
    for (const Field& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

}  // namespace engine
