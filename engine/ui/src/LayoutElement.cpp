/*
 * Queues a layout rebuild starting from this object's `RectTransform`, and does nothing without
 * one.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI
{

void LayoutElement::SetDirty()
{
    if (auto* rect = GetComponent<RectTransform>())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace Engine::UI
