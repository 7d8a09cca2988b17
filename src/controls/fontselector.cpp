/*
 * Shows a sample text in the chosen font, opens the font dialog on a left press and then reports
 * the click with an event. A validator links this control, or a spin control, to variables of the
 * caller: complete font data, a font with a colour, or separate attributes. Validation and both
 * transfers start with HasPreconditions and then branch on the class of the attached window. The
 * variables are held by pointer, so they must outlive the validator and its clones.
 */
#include "controls/fontselector.h"

#include "controls/chooserparent.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "foundation/text/fontcolour.h"

#include <wx/dcclient.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>

#include <algorithm>

namespace {

// The sample never starts nearer the border than this, so a narrow control cuts it off on the right.
constexpr int FontSelectorSampleInset = 2;

} // namespace

wxDEFINE_EVENT(wxEVT_FONT_SELECTOR_CLICKED, wxFontSelectorCtrlEvent);

wxIMPLEMENT_DYNAMIC_CLASS(wxFontSelectorCtrlEvent, wxNotifyEvent);
wxIMPLEMENT_CLASS(wxFontSelectorCtrl, wxControl);

wxBEGIN_EVENT_TABLE(wxFontSelectorCtrl, wxControl)
    EVT_PAINT(wxFontSelectorCtrl::OnPaint)
    EVT_MOUSE_EVENTS(wxFontSelectorCtrl::OnMouseEvent)
wxEND_EVENT_TABLE()

bool wxFontSelectorCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                const wxValidator& validator)
{
    if ((style & wxBORDER_MASK) == 0)
        style |= wxGetDefaultThemedBorder();
    if (!wxControl::Create(parent, id, pos, size, style, validator, wxS("control")))
        return false;
    // Both colours are set before the font data is filled, because its colour is read back from
    // the foreground.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    m_fontData.SetInitialFont(GetFont());
    m_fontData.SetChosenFont(GetFont());
    m_fontData.SetColour(GetForegroundColour());
    m_sampleText = wxS("abcdeABCDE");
    // Default components of the size are filled from the best size, which DoGetBestSize reports as
    // the current size, so the control keeps the extent it was created with.
    SetInitialSize(size);
    return true;
}

void wxFontSelectorCtrl::PaintSample(wxDC& dc, const wxSize& area)
{
    const wxFont font = m_fontData.GetChosenFont();
    if (font.IsOk())
        dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(m_sampleText, &width, &height);
    // An area 200 wide and a text 80 wide start the text at 60. For a text 300 wide the half
    // difference is -50, so the inset of 2 wins.
    const int x = std::max(FontSelectorSampleInset, (area.x - width) / 2);
    const int y = std::max(FontSelectorSampleInset, (area.y - height) / 2);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(m_fontData.GetColour());
    dc.DrawText(m_sampleText, x, y);
    // Takes the font out of the DC before the local wxFont goes out of scope.
    dc.SetFont(wxNullFont);
}

void wxFontSelectorCtrl::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    PaintSample(dc, GetClientSize());
}

void wxFontSelectorCtrl::OnMouseEvent(wxMouseEvent& event)
{
    if (!event.LeftDown())
        return;
    {
        // The enclosing block destroys the dialog before the event is sent, so handlers run with
        // it already gone.
        wxFontDialog dialog(wxFindChooserParent(this), m_fontData);
        dialog.SetTitle(_("Please choose a font"));
        if (dialog.ShowModal() == wxID_OK)
        {
            m_fontData = dialog.GetFontData();
            // Makes the next dialog open with the font just chosen.
            m_fontData.SetInitialFont(m_fontData.GetChosenFont());
        }
    }
    Refresh();
    wxFontSelectorCtrlEvent clicked(wxEVT_FONT_SELECTOR_CLICKED, GetId());
    clicked.SetEventObject(this);
    GetEventHandler()->ProcessEvent(clicked);
}

// ---------------------------------------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(wxFontSelectorValidator, wxValidator);

wxFontSelectorValidator::wxFontSelectorValidator(wxFontData* fontData) : m_fontData(fontData) {}

wxFontSelectorValidator::wxFontSelectorValidator(wxFont* font, wxColour* colour) : m_font(font), m_colour(colour) {}

wxFontSelectorValidator::wxFontSelectorValidator(int* pointSize, int* family, int* weight, int* style,
                                                 bool* underlined, wxString* faceName)
    : m_pointSize(pointSize), m_family(family), m_weight(weight), m_style(style), m_underlined(underlined),
      m_faceName(faceName)
{
}

wxFontSelectorValidator::wxFontSelectorValidator(const wxFontSelectorValidator& validator) : wxValidator()
{
    Copy(validator);
}

// Copies the pointers, not the values, so a clone moves the same caller variables. This matters
// because wxWidgets attaches a clone to the window, not the validator passed in.
bool wxFontSelectorValidator::Copy(const wxFontSelectorValidator& validator)
{
    wxValidator::Copy(validator);
    m_fontData = validator.m_fontData;
    m_pointSize = validator.m_pointSize;
    m_family = validator.m_family;
    m_weight = validator.m_weight;
    m_style = validator.m_style;
    m_underlined = validator.m_underlined;
    m_faceName = validator.m_faceName;
    m_font = validator.m_font;
    m_colour = validator.m_colour;
    return true;
}

bool wxFontSelectorValidator::HasPreconditions() const
{
    wxWindow* window = GetWindow();
    if (!qmDynamicCast<wxFontSelectorCtrl>(window) && !qmDynamicCast<wxSpinCtrl>(window))
        return false;
    return m_fontData || m_font || m_pointSize;
}

bool wxFontSelectorValidator::HasAttributes() const
{
    return m_pointSize || m_family || m_weight || m_style || m_underlined || m_faceName;
}

wxFont wxFontSelectorValidator::MakeFontFromAttributes() const
{
    // Each unbound attribute takes a default. With only a point size of 10 bound, the result is a
    // 10 point font of family 70, normal style and weight, not underlined and with no face name.
    // Note that wxFont takes style before weight, the reverse of this validator's constructor.
    const int pointSize = m_pointSize ? *m_pointSize : 12;
    const int family = m_family ? *m_family : 70;
    const int style = m_style ? *m_style : 90;
    const int weight = m_weight ? *m_weight : 90;
    return wxFont(pointSize, wxFontFamilyFromNumber(family), wxFontStyleFromNumber(style),
                  wxFontWeightFromNumber(weight), m_underlined ? *m_underlined : false,
                  m_faceName ? *m_faceName : wxString(), wxFONTENCODING_DEFAULT);
}

bool wxFontSelectorValidator::Validate(wxWindow* parent)
{
    if (!HasPreconditions())
        return false;
    wxFontSelectorCtrl* selector = qmDynamicCast<wxFontSelectorCtrl>(GetWindow());
    if (!selector || !selector->IsEnabled())
        return true;
    const bool fontInvalid = (m_fontData && !m_fontData->GetChosenFont().IsOk()) || (m_font && !m_font->IsOk());
    if (fontInvalid)
    {
        wxMessageBox(_("The font is invalid."), _("Validation conflict"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    if (m_colour && !m_colour->IsOk())
    {
        wxMessageBox(_("The colour is invalid."), _("Validation conflict"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}

bool wxFontSelectorValidator::TransferToWindow()
{
    if (!HasPreconditions())
        return false;
    if (wxSpinCtrl* spin = qmDynamicCast<wxSpinCtrl>(GetWindow()))
    {
        // Only a bound font matters to a spin control; with other variables the transfer succeeds
        // without moving anything.
        if (m_font)
            spin->SetValue(m_font->GetPointSize());
        return true;
    }
    // HasPreconditions admits just two window classes and the spin control has returned above, so
    // this must be the selector.
    wxFontSelectorCtrl* selector = qmDynamicCast<wxFontSelectorCtrl>(GetWindow());
    wxFontData& data = selector->GetFontData();
    // Assigning the whole font data comes first, since it would overwrite any font or colour set
    // by the steps below.
    if (m_fontData)
        data = *m_fontData;
    if (m_font)
    {
        // The sample is drawn in the chosen font while the dialog opens with the initial one, so
        // both are set.
        data.SetChosenFont(*m_font);
        data.SetInitialFont(*m_font);
    }
    if (HasAttributes())
    {
        const wxFont font = MakeFontFromAttributes();
        data.SetChosenFont(font);
        data.SetInitialFont(font);
    }
    if (m_colour)
        data.SetColour(*m_colour);
    selector->Refresh();
    return true;
}

bool wxFontSelectorValidator::TransferFromWindow()
{
    if (!HasPreconditions())
        return false;
    if (wxSpinCtrl* spin = qmDynamicCast<wxSpinCtrl>(GetWindow()))
    {
        // Changes only the size of the caller's font; its face, weight and style stay.
        if (m_font)
            m_font->SetPointSize(spin->GetValue());
        return true;
    }
    const wxFontData& data = qmDynamicCast<wxFontSelectorCtrl>(GetWindow())->GetFontData();
    const wxFont chosen = data.GetChosenFont();
    if (m_fontData)
        *m_fontData = data;
    if (m_font)
        *m_font = chosen;
    // Without a valid chosen font the attribute variables keep their old values, while bound font
    // data and a bound font have already been overwritten. The colour is moved in either case.
    if (chosen.IsOk())
    {
        if (m_pointSize)
            *m_pointSize = chosen.GetPointSize();
        if (m_family)
            *m_family = wxGetFontFamilyNumber(chosen);
        if (m_weight)
            *m_weight = wxGetFontWeightNumber(chosen);
        // wxFontStyle's values are the stored numbers themselves.
        if (m_style)
            *m_style = static_cast<int>(chosen.GetStyle());
        if (m_underlined)
            *m_underlined = chosen.GetUnderlined();
        if (m_faceName)
            *m_faceName = chosen.GetFaceName();
    }
    if (m_colour)
        *m_colour = data.GetColour();
    return true;
}
