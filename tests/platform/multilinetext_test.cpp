// A text control of several lines inside a window that freezes (a notebook switching pages, a form filling
// its fields, a control made inside a frozen form): its view keeps showing the control's own text while
// frozen and after, so that disabling its window afterwards (a progress box over the main window) finds
// the text view sound. The toolkit's own control swaps in an empty text while frozen, and its view then
// aborted the program on the disabling.
#include "platform/multilinetext.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <gtk/gtk.h>

namespace
{
// The text the control's view shows, as the toolkit holds it.
wxString MultiLineTextShown(wxTextCtrl* text)
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text->GetConnectWidget()));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* shown = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    const wxString result = wxString::FromUTF8(shown);
    g_free(shown);
    return result;
}
} // namespace

TEST(MultiLineText, ShowsItsOwnTextThroughFreezesAndSurvivesDisablingAfterwards)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "form", wxPoint(20, 20), wxSize(400, 300));
    auto* form = new wxPanel(frame);
    auto* text = new qmMultiLineTextCtrl(form, wxID_ANY, "First line\nSecond line", wxPoint(10, 10),
                                         wxSize(300, 100), wxTE_MULTILINE);
    frame->Show();
    text->SetFocus();
    text->SetInsertionPoint(12);
    qmSettleWindows();

    form->Freeze();
    EXPECT_EQ(text->GetValue(), MultiLineTextShown(text)) << "frozen";
    text->AppendText("\nThird line");
    text->SetInsertionPoint(3);
    // A control made inside the frozen form starts frozen with it.
    auto* later = new qmMultiLineTextCtrl(form, wxID_ANY, "Made while frozen", wxPoint(10, 120), wxSize(300, 100),
                                          wxTE_MULTILINE);
    EXPECT_EQ("Made while frozen", MultiLineTextShown(later));
    // One made and destroyed while frozen takes nothing of the form's with it.
    delete new qmMultiLineTextCtrl(form, wxID_ANY, "Gone", wxPoint(10, 230), wxSize(300, 40), wxTE_MULTILINE);
    form->Hide();
    form->Thaw();
    EXPECT_EQ("First line\nSecond line\nThird line", text->GetValue());
    EXPECT_EQ(text->GetValue(), MultiLineTextShown(text)) << "thawed";
    later->SetValue("Typed after the thaw");
    EXPECT_EQ("Typed after the thaw", MultiLineTextShown(later));

    frame->Disable();
    qmSettleWindows();
    frame->Enable();
    form->Show();
    qmSettleWindows();
    EXPECT_EQ(text->GetValue(), MultiLineTextShown(text));
    frame->Destroy();
    qmSettleWindows();
}
