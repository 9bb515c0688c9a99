#include "support/LogCapture.h"

#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

constexpr const char* kCoin =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48"><circle cx="24" cy="24" r="20"/></svg>)";

// An art folder of the test's own, with icons/coin.svg; the engine's folder is unset again afterwards.
class SpriteVectorArt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = fs::temp_directory_path() / ("sprite-art-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
        Write(m_Folder, "coin", kCoin);
        Engine::UI::SetSpriteArtFolder(m_Folder);
    }
    void TearDown() override
    {
        Engine::UI::SetSpriteArtFolder({});
        fs::remove_all(m_Folder);
        fs::remove_all(m_Folder.string() + "-other");
    }

    static void Write(const fs::path& _folder, const std::string& _name, const std::string& _text)
    {
        fs::create_directories(_folder / "icons");
        std::ofstream(_folder / "icons" / (_name + ".svg"), std::ios::binary) << _text;
    }

    std::size_t WarningsNaming(const std::string& _key) const
    {
        std::size_t count = 0;
        for (const auto& [type, line] : m_Log.Lines)
            count += type == Engine::LogType::Warning && line.find("\"" + _key + "\"") != std::string::npos;
        return count;
    }

    fs::path m_Folder;
    QF::Tests::LogCapture m_Log;
};

struct LookupCase
{
    const char* name;
    const char* key;
    bool found;
    bool warned; // the fallback to the placeholder says so, naming the key
};

class SpriteVectorLookup : public SpriteVectorArt, public ::testing::WithParamInterface<LookupCase>
{
};

// Only "icon/<file name>" keys are looked for; an icon key without its file keeps its placeholder and says so
// once, however often it is asked for.
TEST_P(SpriteVectorLookup, FindsTheIconsFileOrSaysOnceThatItHasNone)
{
    const LookupCase& c = GetParam();
    for (int ask = 0; ask < 3; ++ask)
    {
        const std::string* svg = Engine::UI::GetSpriteVectorArt(c.key);
        ASSERT_EQ(svg != nullptr, c.found);
        if (svg != nullptr)
        {
            EXPECT_EQ(*svg, kCoin);
        }
    }
    EXPECT_EQ(WarningsNaming(c.key), c.warned ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(SpriteKeys, SpriteVectorLookup,
                         ::testing::Values(LookupCase{"IconWithAFile", "icon/coin", true, false},
                                           LookupCase{"IconWithoutAFile", "icon/vault", false, true},
                                           LookupCase{"PathOutOfTheFolder", "icon/../icons/coin", false,
                                                      true},
                                           LookupCase{"NestedName", "icon/icons/coin", false, true},
                                           LookupCase{"EmptyName", "icon/", false, true},
                                           LookupCase{"NonAsciiName", "icon/\xc3\xa9t\xc3\xa9", false, true},
                                           LookupCase{"FramePiece", "ui/panel", false, false},
                                           LookupCase{"OtherGroup", "coin", false, false},
                                           LookupCase{"NoSprite", "", false, false}),
                         [](const ::testing::TestParamInfo<LookupCase>& _info)
                         { return std::string(_info.param.name); });

TEST_F(SpriteVectorArt, TheFileOfAnIconKeyIsItsNameInTheIconsFolder)
{
    EXPECT_EQ(Engine::UI::SpriteVectorFile("icon/coin"), m_Folder / "icons" / "coin.svg");
    EXPECT_EQ(Engine::UI::SpriteVectorFile("icon/shop-free-crate"),
              m_Folder / "icons" / "shop-free-crate.svg");
    EXPECT_TRUE(Engine::UI::SpriteVectorFile("icon/a/b").empty());
    EXPECT_TRUE(Engine::UI::SpriteVectorFile("ui/panel").empty());
}

// A file far larger than any icon is not read: the key keeps its placeholder.
TEST_F(SpriteVectorArt, AnOversizedFileIsRefused)
{
    Write(m_Folder, "huge", std::string((1u << 20) + 1, ' '));
    EXPECT_EQ(Engine::UI::GetSpriteVectorArt("icon/huge"), nullptr);
    EXPECT_EQ(WarningsNaming("icon/huge"), 1u);
}

// No folder: vector art is off, every key keeps its placeholder and nothing is said.
TEST_F(SpriteVectorArt, WithoutAFolderNothingIsLookedFor)
{
    Engine::UI::SetSpriteArtFolder({});
    EXPECT_EQ(Engine::UI::GetSpriteVectorArt("icon/coin"), nullptr);
    EXPECT_EQ(Engine::UI::GetSpriteVectorArt("icon/vault"), nullptr);
    EXPECT_TRUE(Engine::UI::SpriteVectorFile("icon/coin").empty());
    EXPECT_EQ(WarningsNaming("icon/vault"), 0u);
}

// The text is read once and kept (the same pointer every time) until another folder is set, which reads anew;
// setting the same folder again keeps what was read.
TEST_F(SpriteVectorArt, AnotherFolderIsReadAnew)
{
    const std::string* first = Engine::UI::GetSpriteVectorArt("icon/coin");
    ASSERT_NE(first, nullptr);
    Engine::UI::SetSpriteArtFolder(m_Folder);
    EXPECT_EQ(Engine::UI::GetSpriteVectorArt("icon/coin"), first);
    EXPECT_EQ(Engine::UI::GetSpriteVectorArt("icon/vault"), nullptr);

    const fs::path other = m_Folder.string() + "-other";
    Write(other, "coin", "<svg/>");
    Write(other, "vault", kCoin);
    Engine::UI::SetSpriteArtFolder(other);
    ASSERT_NE(Engine::UI::GetSpriteVectorArt("icon/coin"), nullptr);
    EXPECT_EQ(*Engine::UI::GetSpriteVectorArt("icon/coin"), "<svg/>");
    EXPECT_NE(Engine::UI::GetSpriteVectorArt("icon/vault"), nullptr);
    EXPECT_EQ(WarningsNaming("icon/vault"), 1u) << "only while the first folder lacked it";
}

} // namespace
