/*
 * Checks the named values a material hands to its shader, and the property block that holds such
 * values by itself. The tests set values through one accessor and read them back, sometimes
 * through another, to pin down the defaults, the shared storage behind texture scale and offset,
 * and the independence of a copy. No graphics device is needed for any of it.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

using engine::Material;

namespace {

TEST(MaterialTest, NamedPropertiesAndTheirDefaults) {
    Material m("Unlit/Color");
    EXPECT_EQ(m.ShaderName(), "Unlit/Color");
    EXPECT_FALSE(m.HasProperty("_Color"));
    // A colour never set reads as all zeros, transparent black, so HasProperty is what tells it
    // from one set to that value.
    EXPECT_EQ(m.GetColor("_Color"), engine::Color(0, 0, 0, 0));
    m.SetColor("_Color", {1, 0.5f, 0, 1});
    m.SetFloat("_Glossiness", 0.25f);
    m.SetVector("_Affector", {1, 2, 3, 0});
    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    m.SetTexture("_BlurTex", tex);
    EXPECT_EQ(m.GetColor("_Color"), engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.GetVector("_Affector"), glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(m.GetTexture("_BlurTex"), tex);
    m.SetFloat("_Glossiness", 0.5f);  // overwrite keeps one entry
    // Four names were set: _Color, _Glossiness, _Affector and _BlurTex.
    EXPECT_EQ(m.Properties().Values().size(), 4u);
    EXPECT_EQ(engine::Shader::PropertyToID("_Color"), engine::Shader::PropertyToID(std::string("_Color")));
    EXPECT_EQ(engine::Shader::PropertyName(engine::Shader::PropertyToID("_Affector")), "_Affector");
}

TEST(MaterialTest, TextureOffsetAndScalePerTextureName) {
    Material m("Unlit/Texture");
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1, 1));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0, 0));
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureScale("_MainTex", {2, 3});
    m.SetTextureOffset("_DetailTex", {0.75f, 0});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(2, 3));
    // Scale goes in x and y, offset in z and w.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), glm::vec4(2, 3, 0.25f, 0.5f));  // what the shader reads
    // Only the offset of _DetailTex was set; its scale must stay 1, since 0 would collapse the
    // texture to a single point.
    EXPECT_EQ(m.GetTextureScale("_DetailTex"), glm::vec2(1, 1));
    EXPECT_EQ(m.GetTextureOffset("_DetailTex"), glm::vec2(0.75f, 0));
}

TEST(MaterialTest, ACopyIsIndependentOfItsSource) {
    Material shared("Lit");
    shared.SetName("Stone");
    shared.SetMainColor({1, 0, 0, 1});
    Material copy(shared);
    // A copy is marked in its name, which tells it from the shared material it came from.
    EXPECT_EQ(copy.Name(), "Stone (Instance)");
    copy.SetMainColor({0, 1, 0, 1});
    copy.SetShaderName("Unlit/Color");
    EXPECT_EQ(shared.MainColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(shared.ShaderName(), "Lit");
    EXPECT_EQ(copy.MainColor(), engine::Color(0, 1, 0, 1));
}

TEST(MaterialTest, PropertyBlockHoldsItsOwnValues) {
    engine::MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor("_Color", {0, 0, 1, 1});
    block.SetFloat("_WobbleX", 0.1f);
    EXPECT_TRUE(block.HasProperty("_Color"));
    // A colour can be read back as a vector, with r, g, b, a in x, y, z, w.
    EXPECT_EQ(block.GetVector("_Color"), glm::vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(block.GetFloat("_WobbleX"), 0.1f);
    block.Clear();
    EXPECT_FALSE(block.HasProperty("_Color"));
}

} // namespace
