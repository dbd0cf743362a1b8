// What the content reference says of each kind of field: what content writes and how a value reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldDescription.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/render/Texture2D.h"

namespace {

enum class Mood { Calm, Wild };
// Has no EnumNames, so it is described as an integer and B reads as 1.
enum class Plain { A, B };

}  // namespace

// Stands outside the unnamed namespace because a specialisation must be declared in a scope that
// encloses engine's template, and it must come before the first use that needs the names of Mood.
template <>
struct engine::EnumNames<Mood> {
    // The order here is the order in which the names are listed in "one of Calm, Wild".
    static constexpr std::pair<Mood, const char*> values[] = {{Mood::Calm, "Calm"}, {Mood::Wild, "Wild"}};
};

namespace {

using namespace engine;

struct Case {
    std::string kind, value;
    std::string expectedKind, expectedValue;
};

// Takes T from the value, so a case cannot ask for the kind of one type and the default of
// another.
template <class T>
Case Of(const T& v, std::string kind, std::string value) {
    return {FieldKind<T>::Name(), DescribeDefault(v), std::move(kind), std::move(value)};
}

TEST(FieldDescription, EachKindOfFieldSaysWhatContentWritesAndHowItsValueReads) {
    // Watch the edge values: -0.0 reads as 0 without a sign, a full alpha is left out of the
    // colour while 0.5 adds 80, quotes in text are escaped, and an unset reference or asset reads
    // as null.
    const Case cases[] = {
        Of(true, "bool", "true"),
        Of(0.25f, "number", "0.25"),
        Of(-0.0f, "number", "0"),
        Of(7, "integer", "7"),
        Of(std::string("say \"hi\""), "text", "\"say \\\"hi\\\"\""),
        Of(Vector3(1, 0, -2.5f), "vector [x, y, z]", "[1, 0, -2.5]"),
        Of(Quat::Euler(0, 90, 0), "rotation [x, y, z] (Euler degrees)", "[0, 90, 0]"),
        Of(Quat::Identity(), "rotation [x, y, z] (Euler degrees)", "[0, 0, 0]"),
        Of(Color(1, 0, 0, 1), "colour \"#RRGGBB[AA]\" or [r, g, b(, a)]", "\"#FF0000\""),
        Of(Color(0, 0, 1, 0.5f), "colour \"#RRGGBB[AA]\" or [r, g, b(, a)]", "\"#0000FF80\""),
        Of(Mood::Wild, "one of Calm, Wild", "\"Wild\""),
        Of(Plain::B, "integer", "1"),
        Of(Ref<SceneObject>(), "reference (object)", "null"),
        Of(std::shared_ptr<const Texture2D>(), "asset path (Texture2D)", "null"),
        Of(std::shared_ptr<const SceneObject>(), "template path (an object record .json)", "null"),
        Of(std::vector<float>{1, 2.5f}, "list of number", "[1, 2.5]"),
        Of(std::vector<std::string>{}, "list of text", "[]"),
        Of(std::vector<std::vector<int>>{{1}}, "list of list of integer", "[[1]]"),
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind, c.expectedKind);
        EXPECT_EQ(c.value, c.expectedValue) << c.expectedKind;
    }
}

TEST(FieldDescription, TypesAreNamedAsContentKnowsThem) {
    EXPECT_EQ(ReadableTypeName(typeid(Texture2D)), "Texture2D");
    EXPECT_EQ(ReadableTypeName(typeid(int)), "int");
}

}  // namespace
