// A small control that shows a sample text in the chosen font and colour and opens the font chooser on
// one click, and the validator that moves font settings between dialog variables and the control (or a
// spin control holding a point size).
//
// Caller's contract: after every click the control sends wxEVT_FONT_SELECTOR_CLICKED with its own id,
// whether the chooser ended with OK or was cancelled; handlers read the control's font data.
#pragma once

#include <wx/fontdata.h>
#include <wx/control.h>
#include <wx/event.h>
#include <wx/validate.h>

class wxFontSelectorCtrl : public wxControl
{
public:
    wxFontSelectorCtrl() = default;
    wxFontSelectorCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0,
                       const wxValidator& validator = wxDefaultValidator)
    {
        Create(parent, id, pos, size, style, validator);
    }

    // A style without border bits gets the theme's default border. The font data starts from the
    // control's own font and foreground colour.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator);

    // The chosen font, the initial font and the font colour, as the font chooser uses them.
    void SetFontData(const wxFontData& fontData) { m_fontData = fontData; }
    wxFontData& GetFontData() { return m_fontData; }
    const wxFontData& GetFontData() const { return m_fontData; }

    const wxString& GetSampleText() const { return m_sampleText; }

protected:
    wxSize DoGetBestSize() const override { return GetSize(); }

    // Draws the sample centred in the area, never left of or above 2 pixels.
    void PaintSample(wxDC& dc, const wxSize& area);

    void OnPaint(wxPaintEvent& event);
    // Acts on a left press only, and passes no mouse event on.
    void OnMouseEvent(wxMouseEvent& event);

private:
    wxFontData m_fontData;
    wxString m_sampleText;

    wxDECLARE_CLASS(wxFontSelectorCtrl);
    wxDECLARE_NO_COPY_CLASS(wxFontSelectorCtrl);
    wxDECLARE_EVENT_TABLE();
};

// Sent after every click on a font selector; handlers read the control.
class wxFontSelectorCtrlEvent : public wxNotifyEvent
{
public:
    wxFontSelectorCtrlEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
    wxEvent* Clone() const override { return new wxFontSelectorCtrlEvent(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxFontSelectorCtrlEvent);
};

wxDECLARE_EVENT(wxEVT_FONT_SELECTOR_CLICKED, wxFontSelectorCtrlEvent);

typedef void (wxEvtHandler::*wxFontSelectorCtrlEventFunction)(wxFontSelectorCtrlEvent&);
#define wxFontSelectorCtrlEventHandler(func) wxEVENT_HANDLER_CAST(wxFontSelectorCtrlEventFunction, func)
#define EVT_FONT_SELECTOR_CLICKED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_FONT_SELECTOR_CLICKED, id, wxFontSelectorCtrlEventHandler(fn))

// Moves font settings between caller-owned variables (any of them null) and a font selector, or a font's
// point size to and from a spin control. Family, style and weight variables hold the stored numbers:
// family 70-76, style 90 normal, 93 italic, 94 slant, weight 90 normal, 91 light, 92 bold.
//
// Every operation answers false, moving nothing, unless the validator is attached to a font selector or
// a spin control and at least one of font data, font or point size is bound.
class wxFontSelectorValidator : public wxValidator
{
public:
    explicit wxFontSelectorValidator(wxFontData* fontData);
    wxFontSelectorValidator(wxFont* font, wxColour* colour);
    // Weight comes before style.
    wxFontSelectorValidator(int* pointSize, int* family, int* weight, int* style, bool* underlined,
                            wxString* faceName);
    wxFontSelectorValidator() = default;
    wxFontSelectorValidator(const wxFontSelectorValidator& validator);

    wxObject* Clone() const override { return new wxFontSelectorValidator(*this); }
    bool Copy(const wxFontSelectorValidator& validator);

    // An invalid font or colour in the bound variables refuses the dialog's OK with a message; a
    // disabled selector and a spin control are not checked.
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    bool HasPreconditions() const;
    bool HasAttributes() const;
    // The font the attribute variables describe, the missing ones taking their defaults.
    wxFont MakeFontFromAttributes() const;

    wxFontData* m_fontData = nullptr;
    int* m_pointSize = nullptr;
    int* m_family = nullptr;
    int* m_weight = nullptr;
    int* m_style = nullptr;
    bool* m_underlined = nullptr;
    wxString* m_faceName = nullptr;
    wxFont* m_font = nullptr;
    wxColour* m_colour = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxFontSelectorValidator);
};
