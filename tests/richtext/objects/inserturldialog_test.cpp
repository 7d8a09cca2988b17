/*
 * Checks which parts of the URL dialog appear for given extra-style bits, what its style list
 * holds and where browsing starts. The dialogs are created but not run modally; their state is
 * read from the controls. Bits, style sheet and an optional URL are handed over between default
 * construction and Create, which builds the controls from them. The browse start is a static
 * function and needs no dialog.
 */
#include "richtext/objects/inserturldialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// A dialog made the way callers make it: extra-style bits and sheet set before Create.
std::unique_ptr<wxInsertURLDialog> MakeInsertURLDialog(long extraStyle, wxRichTextStyleSheet* sheet,
                                                       const wxString& url = wxString())
{
    // Two-step creation is needed here: the default constructor makes no window, which leaves room
    // to set the options that Create acts on.
    auto dialog = std::make_unique<wxInsertURLDialog>();
    dialog->SetExtraStyle(extraStyle);
    dialog->SetStyleSheet(sheet);
    if (!url.empty())
        dialog->SetURL(url);
    dialog->Create(nullptr);
    return dialog;
}
} // namespace

TEST(InsertURLDialog, PlainDialogShowsOnlyTheAddressAndBrowse)
{
    // Not created at all, so these getters work from stored values without any controls.
    wxInsertURLDialog bare;
    EXPECT_EQ(nullptr, bare.GetStyleSheet());
    EXPECT_EQ(wxS("URL"), bare.GetStyleName());
    // An empty style name stands for no style and reads back as the list's "(none)" entry.
    bare.SetStyleName(wxEmptyString);
    EXPECT_EQ(wxS("(none)"), bare.GetStyleName());

    auto dialog = MakeInsertURLDialog(0, nullptr);
    EXPECT_EQ(wxS("http://"), dialog->GetURL());
    EXPECT_FALSE(dialog->GetRemoveButton()->IsShown());
    EXPECT_FALSE(dialog->GetOpenButton()->IsShown());
    EXPECT_FALSE(dialog->GetStyleCtrl()->IsShown());
    EXPECT_TRUE(dialog->FindWindow(wxInsertURLDialog::ID_INSERT_URL_BROWSE)->IsShown());
    EXPECT_NE(nullptr, dialog->FindWindow(wxID_OK));
    EXPECT_EQ(wxInsertURLDialog::ID_INSERT_URL_DIALOG, MakeInsertURLDialog(0, nullptr)->GetId());
    // After Create the new address must also reach the text control, not just the stored value.
    dialog->SetURL(wxS("https://example.com"));
    EXPECT_EQ(wxS("https://example.com"), dialog->GetAddressCtrl()->GetValue());
}

TEST(InsertURLDialog, StyleRowListsTheSheetsCharacterStyles)
{
    // Declared before the dialog so that it outlives it; the dialog refers to this very sheet, as
    // the pointer comparison below shows. The sheet owns the definitions added to it.
    wxRichTextStyleSheet sheet;
    sheet.AddCharacterStyle(new wxRichTextCharacterStyleDefinition(wxS("Link")));
    sheet.AddCharacterStyle(new wxRichTextCharacterStyleDefinition(wxS("Aside")));
    sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition(wxS("Body")));
    auto dialog = MakeInsertURLDialog(wxINSERT_URL_SHOW_STYLE | wxINSERT_URL_SHOW_REMOVE | wxINSERT_URL_SHOW_OPEN,
                                      &sheet, wxS("/tmp/notes.txt"));
    EXPECT_EQ(wxS("/tmp/notes.txt"), dialog->GetURL());
    EXPECT_TRUE(dialog->GetRemoveButton()->IsShown());
    EXPECT_TRUE(dialog->GetOpenButton()->IsShown());
    EXPECT_TRUE(dialog->GetStyleCtrl()->IsShown());
    const wxArrayString items = dialog->GetStyleCtrl()->GetStrings();
    // Two fixed entries come first, then the two character styles in the order they were added,
    // not sorted. The paragraph style "Body" is left out.
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ(wxS("(none)"), items[0]);
    EXPECT_EQ(wxS("(existing)"), items[1]);
    EXPECT_EQ(wxS("Link"), items[2]);
    EXPECT_EQ(wxS("Aside"), items[3]);
    EXPECT_EQ(&sheet, dialog->GetStyleSheet());

    // The style bit without a sheet shows an empty list.
    auto empty = MakeInsertURLDialog(wxINSERT_URL_SHOW_STYLE, nullptr);
    EXPECT_TRUE(empty->GetStyleCtrl()->IsShown());
    // Without a sheet even the two fixed entries are missing.
    EXPECT_EQ(0u, empty->GetStyleCtrl()->GetCount());
}

TEST(InsertURLDialog, BrowseStartsBesideALocalPathOnly)
{
    struct Case
    {
        const char* text;
        const char* folder;
        const char* file;
    };
    // A web address or an empty text gives no starting place. A path is split at its last slash:
    // "/home/writer/notes/plan.txt" gives the folder "/home/writer/notes" and the file "plan.txt".
    const Case cases[] = {{"www.example.com", "", ""},
                          {"http://example.com/a.html", "", ""},
                          {"", "", ""},
                          {"/home/writer/notes/plan.txt", "/home/writer/notes", "plan.txt"},
                          // Only the lower-case scheme counts as a web address.
                          {"HTTP/x.txt", "HTTP", "x.txt"}};
    for (const Case& c : cases)
    {
        // Both start with a marker text, so the empty results prove that the function clears its
        // outputs rather than leaving them alone.
        wxString folder = wxS("unset"), file = wxS("unset");
        wxInsertURLDialog::GetBrowseStart(wxString::FromUTF8(c.text), folder, file);
        EXPECT_EQ(wxString::FromUTF8(c.folder), folder) << c.text;
        EXPECT_EQ(wxString::FromUTF8(c.file), file) << c.text;
    }
}
