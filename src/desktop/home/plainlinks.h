// The PLAINA tag of every HTML view: a link drawn in the link colour but not underlined, which can
// also carry a named anchor. Generated pages use it to make a tool's name clickable without it looking
// like a web link. The tags module registers itself with the HTML parser at library start-up.
#pragma once

#include <wx/html/htmlcell.h>
#include <wx/html/winpars.h>

// A zero-size anchor: the HTML window finds it when it scrolls to a link's fragment.
class wxPlainHtmlAnchorCell : public wxHtmlCell
{
public:
    explicit wxPlainHtmlAnchorCell(const wxString& name) : m_anchorName(name) {}

    void Draw(wxDC& dc, int x, int y, int viewY1, int viewY2, wxHtmlRenderingInfo& info) override;
    // Itself for wxHTML_COND_ISANCHOR with exactly its name (case-sensitive), else what the base finds.
    const wxHtmlCell* Find(int condition, const void* param) const override;

    const wxString& GetAnchorName() const { return m_anchorName; }

private:
    wxString m_anchorName;
};

class wxHTML_Handler_PLAINA : public wxHtmlWinTagHandler
{
public:
    wxString GetSupportedTags() override { return wxT("PLAINA"); }
    // True when the tag's content was parsed here (a link); false lets the parser parse it as text.
    bool HandleTag(const wxHtmlTag& tag) override;
};

class wxHTML_ModulePlainLinks : public wxHtmlTagsModule
{
public:
    void FillHandlersTable(wxHtmlWinParser* parser) override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxHTML_ModulePlainLinks);
};

// Referenced by the desktop's installer so that the linker keeps the module in the program.
void qmKeepPlainLinksModule();
