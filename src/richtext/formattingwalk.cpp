/*
 * Walks a container's paragraphs and hands those that meet a range to a callback, either in place
 * or as copies collected in an undo action. The constructor settles which of the two it is,
 * ForEachParagraph does the work, and Finish must follow, since only then is the action submitted
 * or the layout marked as stale. The two level functions keep stored list levels within a list's
 * ten.
 */
#include "richtext/formattingwalk.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <algorithm>

wxRichTextParagraphEditWalk::wxRichTextParagraphEditWalk(wxRichTextParagraphLayoutBox* buffer,
                                                         wxRichTextObject* container, const wxRichTextRange& range,
                                                         const wxString& actionName, int flags)
    : m_buffer(buffer), m_container(dynamic_cast<wxRichTextCompositeObject*>(container)), m_range(range)
{
    wxRichTextCtrl* ctrl = buffer ? buffer->GetRichTextCtrl() : nullptr;
    if (!ctrl || !(flags & wxRICHTEXT_SETSTYLE_WITH_UNDO) || !buffer->GetBuffer())
        return;
    auto* box = dynamic_cast<wxRichTextParagraphLayoutBox*>(container);
    m_action = new wxRichTextAction(nullptr, actionName, wxRICHTEXT_CHANGE_STYLE, buffer->GetBuffer(),
                                    box ? box : buffer, ctrl);
    m_action->SetRange(range);
    m_action->SetPosition(ctrl->GetCaretPosition());
}

wxRichTextParagraphEditWalk::~wxRichTextParagraphEditWalk()
{
    // Still set only when Finish was not called; the recorded copies then go unused and the buffer
    // stays as it was.
    delete m_action;
}

void wxRichTextParagraphEditWalk::ForEachParagraph(const std::function<void(wxRichTextParagraph* para)>& change)
{
    if (!m_container)
        return;
    for (wxRichTextObjectList::compatibility_iterator node = m_container->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* para = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!para || para->GetChildCount() == 0)
            continue;
        // Children lie in ascending order of position, so no later paragraph can meet the range
        // either.
        if (para->GetRange().GetStart() > m_range.GetEnd())
            break;
        if (para->GetRange().IsOutside(m_range))
            continue;
        if (!m_action)
        {
            change(para);
            continue;
        }
        auto* newPara = new wxRichTextParagraph(*para);
        m_action->GetNewParagraphs().AppendChild(newPara);
        // Taken from the untouched original, so the old copy does not depend on what the callback
        // does to the new one.
        m_action->GetOldParagraphs().AppendChild(new wxRichTextParagraph(*para));
        change(newPara);
    }
}

void wxRichTextParagraphEditWalk::Finish()
{
    if (m_action)
    {
        wxRichTextAction* action = m_action;
        // Submitting hands the action over, so the member is emptied first to keep the destructor
        // from deleting it again.
        m_action = nullptr;
        m_buffer->GetBuffer()->SubmitAction(action);
        return;
    }
    if (auto* box = dynamic_cast<wxRichTextParagraphLayoutBox*>(m_container))
        box->Invalidate(m_range);
}

wxRichTextAttr wxListLevelStyle(wxRichTextListStyleDefinition* listStyle, int level, wxRichTextStyleSheet* sheet)
{
    // A negative level gives empty attributes here, whereas wxClampListLevel turns it into 0.
    if (!listStyle || level < 0)
        return wxRichTextAttr();
    return listStyle->GetCombinedStyleForLevel(std::min(level, 9), sheet);
}

int wxClampListLevel(int level)
{
    return std::max(0, std::min(level, 9));
}
