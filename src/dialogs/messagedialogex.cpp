/*
 * Builds a modal message box from style bits and ends it with the id of the button pressed. Create
 * stores the message and style, CreateControls reads them to choose icon, check box and buttons,
 * and the dialog is then fitted around the result. When the dialog is initialised,
 * TransferDataToWindow settles the default button and fills the check box. The button handlers and
 * the Escape hook end the modal loop. wxMessageBoxEx does all this in one call and turns the id
 * into a style flag.
 */
#include "dialogs/messagedialogex.h"
#include "foundation/kindcast.h"

#include "foundation/ui/displayscale.h"
#include "foundation/ui/multisizebitmap.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace {

// The built-in pictures drawn when the art providers have none: a blue disc with "i", a blue disc
// with "?", or a yellow triangle with "!", on a transparent 32 x 32 background.
wxBitmap MessageDialogExFallbackPicture(const wxString& art)
{
    const int side = 32;
    wxBitmap picture(side, side, 32);
    {
        // The inner block ends the device context's life before the mask is made: a bitmap still
        // selected into a wxMemoryDC must not be used elsewhere.
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const bool warning = art == "wxART_WARNING";
        dc.SetPen(wxPen(warning ? wxColour(160, 120, 0) : wxColour(30, 70, 160)));
        dc.SetBrush(wxBrush(warning ? wxColour(250, 200, 40) : wxColour(60, 110, 200)));
        if (warning)
        {
            // With side 32 the corners are (16, 1), (30, 29) and (1, 29), which keeps the outline
            // inside the bitmap.
            const wxPoint triangle[] = {wxPoint(side / 2, 1), wxPoint(side - 2, side - 3), wxPoint(1, side - 3)};
            dc.DrawPolygon(3, triangle);
        }
        else
            dc.DrawCircle(side / 2, side / 2, side / 2 - 1);
        wxFont font = wxFontInfo(16).Bold();
        dc.SetFont(font);
        dc.SetTextForeground(warning ? *wxBLACK : *wxWHITE);
        const wxString mark = warning ? "!" : (art == "wxART_QUESTION" ? "?" : "i");
        const wxSize extent = dc.GetTextExtent(mark);
        // The mark is centred by its measured size; in the triangle it sits 3 pixels lower, where
        // the shape is wider. A mark of 10 x 20 goes to (11, 6) on the disc and to (11, 9) on the
        // triangle.
        dc.DrawText(mark, (side - extent.x) / 2, (side - extent.y) / 2 + (warning ? 3 : 0));
    }
    // White around the drawing becomes transparent.
    picture.SetMask(new wxMask(picture, *wxWHITE));
    return picture;
}

// Maps the three known resource names to stock art ids. The empty result for any other name is
// what GetBitmapResource takes as "no such picture".
wxString MessageDialogExArtForResource(const wxString& name)
{
    if (name == "question.xpm")
        return "wxART_QUESTION";
    if (name == "exclamation.xpm")
        return "wxART_WARNING";
    if (name == "info.xpm")
        return "wxART_INFORMATION";
    return wxString();
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(wxMessageDialogEx, wxDialog);

// Cancel has a handler of its own because, unlike the other buttons, it must not copy the check
// box back into m_displayNextTime.
wxBEGIN_EVENT_TABLE(wxMessageDialogEx, wxDialog)
    EVT_BUTTON(wxID_YES, wxMessageDialogEx::OnAnswerButton)
    EVT_BUTTON(wxID_YESTOALL, wxMessageDialogEx::OnAnswerButton)
    EVT_BUTTON(wxID_NO, wxMessageDialogEx::OnAnswerButton)
    EVT_BUTTON(wxID_NOTOALL, wxMessageDialogEx::OnAnswerButton)
    EVT_BUTTON(wxID_OK, wxMessageDialogEx::OnAnswerButton)
    EVT_BUTTON(wxID_CANCEL, wxMessageDialogEx::OnCancelButton)
    EVT_CHAR_HOOK(wxMessageDialogEx::OnCharHook)
wxEND_EVENT_TABLE()

void wxMessageDialogEx::Init()
{
    // Both constructors run this before Create, so a caller of the default constructor can still
    // change the public members in between.
    m_iconCtrl = nullptr;
    m_style = wxOK;
    m_displayNextTime = true;
    m_messageCtrl = nullptr;
    // -1 stands for "none chosen" and lets TransferDataToWindow pick a default button.
    m_defaultButtonId = -1;
    m_wrapWidth = 460;
}

bool wxMessageDialogEx::Create(wxWindow* parent, const wxString& message, const wxString& caption, long style,
                               const wxPoint& pos)
{
    // Message and style have to be stored before CreateControls, which builds the box from these
    // members and takes no arguments.
    m_message = message;
    m_style = style;
    // Keeps command events of this box from travelling on to the parent window's handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, wxID_ANY, caption, pos, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
                     wxDialogNameStr);
    CreateControls();
    if (GetSizer())
    {
        // Fitting comes after CreateControls, because relabelled buttons and the wrapped message
        // change the size the sizer asks for.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    return true;
}

void wxMessageDialogEx::CreateControls()
{
    const int border = wxScaleForDPI(5, this);
    const int spacer = wxScaleForDPI(10, this);

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(messageRow, 0, wxEXPAND, border);
    wxString iconName = "info.xpm";
    // The question flag is tested first and wins when several icon flags are set; without any of
    // them the information picture stays.
    if (m_style & wxICON_QUESTION)
        iconName = "question.xpm";
    else if (m_style & (wxICON_EXCLAMATION | wxICON_HAND))
        iconName = "exclamation.xpm";
    const wxBitmap icon = GetBitmapResource(iconName);
    m_iconCtrl = new wxStaticBitmap(this, wxID_STATIC, icon, wxDefaultPosition,
                                    icon.IsOk() ? icon.GetSize() : wxDefaultSize, 0, "staticBitmap");
    messageRow->Add(m_iconCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    messageRow->Add(spacer, spacer, 0);
    // Messages name files and folders: "&" in them is shown as it stands, not taken as a mnemonic.
    m_messageCtrl = new wxStaticText(this, wxID_STATIC, wxControl::EscapeMnemonics(m_message), wxDefaultPosition,
                                     wxDefaultSize, 0, "staticText");
    messageRow->Add(m_messageCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    messageRow->Add(spacer, spacer, 0);

    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(bottomRow, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    if (m_style & wxDISPLAY_NEXT_TIME)
    {
        // The validator keeps the address of m_displayNextTime: the first state is read from it
        // when data goes to the window, and the answer is written to it by TransferDataFromWindow.
        auto* check = new wxCheckBox(this, wxID_ANY, _("&Display next time"), wxDefaultPosition, wxDefaultSize, 0,
                                     wxGenericValidator(&m_displayNextTime), "check");
        bottomRow->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
        bottomRow->AddStretchSpacer(1);
    }
    struct ButtonSpec
    {
        long flag;
        int id;
        wxString label;
    };
    // The order of this table is the order of the buttons in the row: wxCANCEL | wxNO | wxYES
    // still gives Yes, No, Cancel.
    const ButtonSpec buttons[] = {
        {wxYES, wxID_YES, _("&Yes")},      {wxYES_TO_ALL, wxID_YESTOALL, _("Yes to &All")},
        {wxNO, wxID_NO, _("&No")},         {wxNO_TO_ALL, wxID_NOTOALL, _("No &to All")},
        {wxOK, wxID_OK, _("&OK")},         {wxCANCEL, wxID_CANCEL, _("&Cancel")},
    };
    for (const ButtonSpec& spec : buttons)
    {
        if (!(m_style & spec.flag))
            continue;
        auto* button = new wxButton(this, spec.id, spec.label, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
        bottomRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    }

    // A label set for a button that the style did not create is ignored, since FindWindow then
    // returns null.
    if (!m_yesLabel.empty())
        if (wxWindow* yes = FindWindow(wxID_YES))
            yes->SetLabel(m_yesLabel);
    if (!m_noLabel.empty())
        if (wxWindow* no = FindWindow(wxID_NO))
            no->SetLabel(m_noLabel);
    if (m_defaultButtonId != -1)
        MakeDefaultButton(m_defaultButtonId);

    // Wrapping puts line breaks into the label, so it has to happen before Create fits the dialog.
    // At 144 dots per inch the default width of 460 amounts to 690 pixels.
    m_messageCtrl->Wrap(wxScaleForDPI(m_wrapWidth, this));
}

// Makes the button answer Enter and gives it the focus; an id without a button in this box changes
// nothing.
void wxMessageDialogEx::MakeDefaultButton(int id)
{
    if (auto* button = qmDynamicCast<wxButton>(FindWindow(id)))
    {
        button->SetDefault();
        button->SetFocus();
    }
}

bool wxMessageDialogEx::TransferDataToWindow()
{
    // A button chosen before Create was already made the default in CreateControls. Otherwise the
    // first id present wins: a Yes/No box has no OK, so Yes is taken, and storing it keeps later
    // calls from choosing again.
    if (m_defaultButtonId == -1)
    {
        for (int id : {int(wxID_OK), int(wxID_YES), int(wxID_YESTOALL)})
        {
            if (FindWindow(id))
            {
                m_defaultButtonId = id;
                MakeDefaultButton(id);
                break;
            }
        }
    }
    wxDialog::TransferDataToWindow();
    return true;
}

wxBitmap wxMessageDialogEx::GetBitmapResource(const wxString& name)
{
    const wxString art = MessageDialogExArtForResource(name);
    if (art.empty())
        return wxNullBitmap;
    wxMultiSizeBitmap sizes(art, wxMSB_SOURCE_ART, 16, 24, 32, 48, 64, 128);
    wxBitmap picture = sizes.GetBitmapForWindow(wxSize(32, 32), this);
    // The drawn picture stands in when no usable art comes back, so each of the three known names
    // still yields an icon.
    if (!picture.IsOk())
        picture = MessageDialogExFallbackPicture(art);
    return picture;
}

void wxMessageDialogEx::OnAnswerButton(wxCommandEvent& event)
{
    // The check box is read before the dialog ends, so the caller finds m_displayNextTime up to
    // date when ShowModal returns.
    TransferDataFromWindow();
    SetReturnCode(event.GetId());
    EndDialog(event.GetId());
}

void wxMessageDialogEx::OnCancelButton(wxCommandEvent& WXUNUSED(event))
{
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

// The toolkit's dialog closes on Escape only through a Cancel or an OK button, so a Yes/No question would
// stay put. Escape here is the writer's "not this": the box's Cancel, else its No, else its OK, answered
// without taking the check box, as Cancel is.
int wxMessageDialogEx::EscapeAnswer() const
{
    // A box with Yes, No and Cancel answers Cancel and one with Yes and No answers No. With none
    // of the three ids present the result is still wxID_CANCEL, though no such button exists.
    for (int id : {int(wxID_CANCEL), int(wxID_NO), int(wxID_OK)})
        if (FindWindow(id))
            return id;
    return wxID_CANCEL;
}

void wxMessageDialogEx::OnCharHook(wxKeyEvent& event)
{
    // The hook sees keys before the focused control does. Skipping passes on all but a plain
    // Escape; without it Tab, Enter and the mnemonics would stop working.
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    const int answer = EscapeAnswer();
    SetReturnCode(answer);
    EndDialog(answer);
}

int wxMessageBoxEx(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    // The dialog and its m_displayNextTime are gone on return, so a caller that needs the check
    // box must use the class itself.
    wxMessageDialogEx dialog(parent, message, caption, style, wxDefaultPosition);
    // Button ids such as wxID_YES and style flags such as wxYES are different numbers, hence the
    // translation.
    switch (dialog.ShowModal())
    {
        case wxID_YES:
            return wxYES;
        case wxID_NO:
            return wxNO;
        case wxID_YESTOALL:
            return wxYES_TO_ALL;
        case wxID_NOTOALL:
            return wxNO_TO_ALL;
        case wxID_OK:
            return wxOK;
        default:
            return wxCANCEL;
    }
}
