#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/DataAssetLoader.h"
#include "engine/assets/DataAssetType.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldDescription.h"

namespace engine {

// Declares the fields of a data asset type, the same way components declare theirs:
//   PELLAR_DATA_ASSET(WallpaperItem) { t.Field("scene", &WallpaperItem::scene); }
// A field of another data asset type is a std::shared_ptr<const T> and names that file by content
// path; every holder shares the one loaded copy.
template <class T>
class DataAssetTypeBuilder {
public:
    explicit DataAssetTypeBuilder(DataAssetType& built) : type(built) {}

    template <class M>
    DataAssetTypeBuilder& Field(const char* name, M T::*member) {
        type.fields.push_back({name,
                               [member](void* asset, const nlohmann::json& v, FieldLoadContext& ctx) {
                                   return LoadField(static_cast<T*>(asset)->*member, v, ctx);
                               },
                               FieldKind<M>::Name(),
                               [member](const void* asset) {
                                   return DescribeDefault(static_cast<const T*>(asset)->*member);
                               }});
        return *this;
    }

private:
    DataAssetType& type;
};

// Makes T loadable from ".json" files of its type name through the asset database.
template <class T>
bool RegisterDataAssetType(const char* name, void (*describe)(DataAssetTypeBuilder<T>&)) {
    auto type = std::make_shared<DataAssetType>();
    type->name = name;
    type->create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    DataAssetTypeBuilder<T> builder(*type);
    if (describe) describe(builder);
    AssetLoader loader;
    loader.type = typeid(T);
    loader.typeName = name;
    loader.kind = ".json";
    loader.load = [type](const std::string& contentPath, const std::string& filePath) {
        return DataAssetLoader::Load(*type, contentPath, filePath);
    };
    AssetLoaderRegistry::Instance().Add(std::move(loader));
    DataAssetType::Add(type);
    return true;
}

}  // namespace engine

// Inside a data asset type, lets its registration reach private fields.
#define PELLAR_DATA_FRIEND(Type) friend void PellarDescribeData_##Type(::engine::DataAssetTypeBuilder<Type>& t)

// At namespace scope in the type's source file, followed by the body that describes it.
#define PELLAR_DATA_ASSET(Type)                                                                        \
    void PellarDescribeData_##Type(::engine::DataAssetTypeBuilder<Type>& t);                           \
    [[maybe_unused]] static const bool pellarDataRegistered_##Type =                                   \
        ::engine::RegisterDataAssetType<Type>(#Type, &PellarDescribeData_##Type);                      \
    void PellarDescribeData_##Type([[maybe_unused]] ::engine::DataAssetTypeBuilder<Type>& t)
