// Feeds arbitrary bytes to the save-slot reader. Whatever reads must write back and read to the same
// image, and every value must decode by its kind without a fault.
#include "db/SlotBytes.h"
#include "db/SlotValues.h"

#include <cstdlib>

namespace
{

using namespace Db;

// Runs the decoder that belongs to a column's kind and drops the result; what matters is that
// decoding returns for whatever bytes the entry holds.
void DecodeValue(std::uint16_t _kind, SlotValues::Span _bytes)
{
    namespace V = SlotValues;
    switch (static_cast<eSlotKind>(_kind))
    {
    case eSlotKind::Bool:
        (void)V::DecodeBool(_bytes);
        break;
    case eSlotKind::Int32:
    case eSlotKind::Enum:
        (void)V::DecodeInt32(_bytes);
        break;
    case eSlotKind::Float:
        (void)V::DecodeFloat(_bytes);
        break;
    case eSlotKind::Double:
        (void)V::DecodeDouble(_bytes);
        break;
    case eSlotKind::DateTimeValue:
        (void)V::DecodeDateTime(_bytes);
        break;
    case eSlotKind::Vector2Value:
        (void)V::DecodeVector2(_bytes);
        break;
    case eSlotKind::Colour:
        (void)V::DecodeColour(_bytes);
        break;
    case eSlotKind::SceneObjectReference:
        (void)V::DecodeId(_bytes);
        break;
    case eSlotKind::SingleRelation:
        (void)V::DecodeRelation(_bytes);
        break;
    case eSlotKind::MultipleRelation:
    case eSlotKind::AnyTableMultipleRelation:
        (void)V::DecodeIdList(_bytes);
        break;
    case eSlotKind::ViewSingleRelation:
    case eSlotKind::ViewMultipleRelation:
        (void)V::DecodeViewRowList(_bytes);
        break;
    case eSlotKind::BigIntegerValue:
        (void)V::DecodeBigInteger(_bytes);
        break;
    case eSlotKind::NullableFloat:
        (void)V::DecodeNullableFloat(_bytes);
        break;
    case eSlotKind::HashtableValue:
        (void)V::DecodeHashtable(_bytes);
        break;
    // Takes the kinds not listed above and also codes that match no enumerator, since the kind is
    // a raw 16-bit number from the input.
    default:
        (void)V::DecodeText(_bytes);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    const SlotReadResult read = ReadSlotBytes(std::span(_data, _size));
    // Refusing malformed input is a valid outcome, so the run ends normally.
    if (!read)
    {
        return 0;
    }
    for (const auto& table : read.Image->Tables)
    {
        for (const auto& column : table.Columns)
        {
            for (std::size_t k = 0; k < column.ValueEntries.size(); ++k)
            {
                DecodeValue(column.KindCode, column.EntryBytes(k));
            }
        }
    }
    // The input itself is not compared, so it may differ from what the writer produces. From here
    // on the result must be stable: reading these bytes gives an equal image, and writing that
    // image gives the same bytes.
    const auto bytes = WriteSlotBytes(*read.Image);
    const SlotReadResult again = ReadSlotBytes(bytes);
    // The failed-read test stands first because the later ones dereference the image.
    if (!again || *again.Image != *read.Image || WriteSlotBytes(*again.Image) != bytes)
    {
        // Ends the process, which is how the fuzzer recognises a failing input.
        std::abort();
    }
    return 0;
}
