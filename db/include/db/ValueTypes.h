#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Db
{

// Small stored value types of the database.

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

// RGBA, each channel 0..1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

// Engine assets named by their path in the game's data folder; the engine loads them.
struct PictureRef
{
    std::string Path;
    friend bool operator==(const PictureRef&, const PictureRef&) = default;
};

struct ObjectTemplateRef
{
    std::string Path;
    friend bool operator==(const ObjectTemplateRef&, const ObjectTemplateRef&) = default;
};

// Untyped key-to-value table (hashtable column). std::monostate is a null value.
using HashtableValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using Hashtable = std::map<std::string, HashtableValue>;

} // namespace Db
