// The game's icon art: an SVG file for every icon key the code and the database ask for, each one plain and
// drawable at the sizes the game shows it.
#if defined(HOTEL_SCREENSHOT_DIR)

#include "support/GameWorldTest.h"

#include <db/Column.h>
#include <db/Table.h>
#include <db/ValueTypes.h>
#include <engine/ui/Sprite.h>
#include <engine_sdl/RgbaImage.h>
#include <engine_sdl/SpriteRasterizer.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

const fs::path kData = HOTEL_DATA_DIR;
const fs::path kIcons = kData / "art" / "icons";

std::string ReadFile(const fs::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every value of every picture column of the shipped database.
std::set<std::string> DatabaseSpriteKeys()
{
    std::set<std::string> keys;
    for (const auto& table : Db::GameDatabase::Instance().Tables())
        for (const auto& column : table->Columns())
            if (column->Kind() == Db::eColumnKind::Picture)
                for (int row = 0; row < static_cast<int>(table->Rows().size()); ++row)
                    if (const std::string& key = column->GetValue(row).As<Db::PictureRef>().Path;
                        !key.empty())
                        keys.insert(key);
    return keys;
}

// Every "icon/<name>" literal in the sources of the engine, the game and the program.
std::set<std::string> CodeIconKeys()
{
    static const std::regex kLiteral(R"re("(icon/[A-Za-z0-9_-]+)")re");
    std::set<std::string> keys;
    for (const char* folder : {"engine", "src", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(kData.parent_path() / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            const std::string text = ReadFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), kLiteral);
                 it != std::sregex_iterator(); ++it)
                keys.insert((*it)[1].str());
        }
    return keys;
}

std::set<std::string> IconFiles()
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kIcons))
        names.insert(entry.path().filename().string());
    return names;
}

class IconArt : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        Engine::UI::SetSpriteArtFolder(kData / "art");
    }
};

TEST_F(IconArt, EveryIconKeyTheGameAsksForHasAnSvg)
{
    const std::set<std::string> data = DatabaseSpriteKeys();
    const std::set<std::string> code = CodeIconKeys();
    // The look-ups find what they should: keys of the currency rows, the chapter rows and the HUD's buttons.
    for (const char* key : {"icon/cash", "icon/gem", "icon/skip-it", "icon/star", "icon/chapter1-splash"})
        EXPECT_TRUE(data.contains(key)) << key;
    for (const char* key : {"icon/shop", "icon/vault", "icon/settings", "icon/close", "icon/person-rosa"})
        EXPECT_TRUE(code.contains(key)) << key;

    std::set<std::string> keys = code;
    keys.insert(data.begin(), data.end());
    for (const std::string& key : keys)
    {
        if (!key.starts_with("icon/"))
            continue;
        const fs::path file = Engine::UI::SpriteVectorFile(key);
        EXPECT_FALSE(file.empty()) << key << " is no file name";
        EXPECT_TRUE(fs::is_regular_file(file)) << key << ": no " << file.string();
    }
}

// Each file is the small, plain, flat drawing that data/art/README.md asks for: the 48-unit grid, the dark
// outline, basic shapes only (no text, images, filters, styles, scripts or references), a key's file name.
TEST_F(IconArt, EverySvgIsAPlainDrawingOnTheIconGrid)
{
    static const std::regex kName(R"([a-z0-9_-]+\.svg)");
    static const std::regex kElement(R"(<([A-Za-z][A-Za-z0-9]*))");
    static const std::set<std::string> kShapes = {"svg",     "g",        "path", "circle", "ellipse",
                                                  "polygon", "polyline", "rect", "line"};
    constexpr std::size_t kMaxBytes = 4096;
    constexpr const char* kHeader =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">)";
    const std::set<std::string> files = IconFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::regex_match(name, kName));
        const std::string text = ReadFile(kIcons / name);
        EXPECT_LE(text.size(), kMaxBytes);
        EXPECT_TRUE(text.starts_with(kHeader));
        EXPECT_NE(text.find("#3A2E22"), std::string::npos) << "no dark outline";
        EXPECT_EQ(text.find("href"), std::string::npos);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kElement); it != std::sregex_iterator();
             ++it)
            EXPECT_TRUE(kShapes.contains((*it)[1].str())) << "<" << (*it)[1].str() << ">";
    }
}

// Each icon rasterises at the HUD's, twice the HUD's and the window size to a square with ink in it and
// transparent corners or edges somewhere, the same bytes on a second run.
TEST_F(IconArt, EveryIconRasterisesAtThreeSizesTheSameTwice)
{
    constexpr std::array kSides{48, 96, 150};
    for (const std::string& name : IconFiles())
    {
        SCOPED_TRACE(name);
        const std::string svg = ReadFile(kIcons / name);
        for (const int side : kSides)
        {
            const Engine::RgbaImage image = Engine::RasterizeSvg(svg, side, side);
            ASSERT_EQ(image.width, side);
            ASSERT_EQ(image.height, side);
            std::size_t opaque = 0;
            std::size_t clear = 0;
            for (std::size_t i = 3; i < image.pixels.size(); i += 4)
            {
                opaque += image.pixels[i] == 255;
                clear += image.pixels[i] == 0;
            }
            const std::size_t area = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
            EXPECT_GT(opaque, area / 8) << "at " << side << " px";
            EXPECT_GT(clear, 0u) << "at " << side << " px: no shape of its own";
            EXPECT_EQ(Engine::RasterizeSvg(svg, side, side).pixels, image.pixels) << "at " << side << " px";
        }
    }
}

} // namespace

#endif
