/*
 * Carries automatic styles from a pane's style sheet back into the document's sheet, and otherwise
 * passes window creation on to the base container. The merge first takes the zoom off a private
 * copy of the pane's sheet, then runs one shared template over paragraph, list and character
 * styles in turn. The result tells the caller whether the document's sheet was altered.
 */
#include "outline/structure/richtextcontainer.h"

#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"

#include <wx/richtext/richtextstyles.h>

namespace
{
// One kind of style: every automatic definition of the pane's kind goes into the document's sheet,
// found there through the lookup, else added as a copy.
template <typename Definition, typename Get, typename Find, typename Add>
bool RichTextContainerMergeKind(size_t count, Get get, Find find, Add add)
{
    // Get, Find and Add hide the differently named sheet methods of the three style kinds, so the
    // rules for skipping, overwriting and adding are the same for them.
    bool changed = false;
    for (size_t i = 0; i < count; ++i)
    {
        const Definition* definition = get(i);
        if (!IsAutomaticStyleName(definition->GetName()))
            continue;
        // An existing definition is overwritten in place, so pointers to it held elsewhere stay
        // valid. An equal one is skipped and does not count as a change.
        if (Definition* existing = find(definition->GetName()))
        {
            if (existing->Eq(*definition))
                continue;
            *existing = *definition;
        }
        else
            add(new Definition(*definition));
        changed = true;
    }
    return changed;
}
} // namespace

wxIMPLEMENT_CLASS(pwRichTextEditorContainerWindow, qmRichTextEditorContainerWindow);

pwRichTextEditorContainerWindow::pwRichTextEditorContainerWindow(const wxString& settingsName,
                                                                 wxImageCache* imageCache, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style, int containerFlags)
{
    Init();
    Create(settingsName, imageCache, parent, id, pos, size, style, containerFlags);
}

bool pwRichTextEditorContainerWindow::Create(const wxString& settingsName, wxImageCache* imageCache,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, int containerFlags)
{
    // Forwards its arguments unchanged.
    return qmRichTextEditorContainerWindow::Create(settingsName, imageCache, parent, id, pos, size, style,
                                                   containerFlags);
}

bool pwRichTextEditorContainerWindow::MergeAutomaticStyleSheet(const wxRichTextStyleSheet& paneSheet,
                                                               wxRichTextStyleSheet& documentSheet,
                                                               int zoomPointDelta)
{
    // Works on a copy, because the pane goes on displaying its own sheet at the zoomed sizes.
    wxRichTextStyleSheet unzoomed(paneSheet);
    // Has to run before the merge: with a delta of 2, a 12-point style stands at 14 in the pane
    // and would otherwise differ from the document's and be stored too large.
    ScaleStyleSheet(&unzoomed, 1.0, -zoomPointDelta);
    // The false passed to the lookups keeps the search to this sheet, leaving out any sheets
    // linked to it.
    bool changed = RichTextContainerMergeKind<wxRichTextParagraphStyleDefinition>(
        unzoomed.GetParagraphStyleCount(), [&](size_t i) { return unzoomed.GetParagraphStyle(i); },
        [&](const wxString& name) { return documentSheet.FindParagraphStyle(name, false); },
        [&](wxRichTextParagraphStyleDefinition* copy) { documentSheet.AddParagraphStyle(copy); });
    // The |= operator does not short-circuit, so this pass and the next run even when an earlier
    // one has already reported a change.
    changed |= RichTextContainerMergeKind<wxRichTextListStyleDefinition>(
        unzoomed.GetListStyleCount(), [&](size_t i) { return unzoomed.GetListStyle(i); },
        [&](const wxString& name) { return documentSheet.FindListStyle(name, false); },
        [&](wxRichTextListStyleDefinition* copy) { documentSheet.AddListStyle(copy); });
    changed |= RichTextContainerMergeKind<wxRichTextCharacterStyleDefinition>(
        unzoomed.GetCharacterStyleCount(), [&](size_t i) { return unzoomed.GetCharacterStyle(i); },
        [&](const wxString& name) { return documentSheet.FindCharacterStyle(name, false); },
        [&](wxRichTextCharacterStyleDefinition* copy) { documentSheet.AddCharacterStyle(copy); });
    return changed;
}
