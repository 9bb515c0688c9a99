#pragma once

// The table database library: value types, data model, asset loading and save slots.
namespace Db
{
}
