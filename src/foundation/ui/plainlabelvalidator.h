// Shows a string in a static text as it stands. The toolkit's generic validator sets a static text's
// label, in which "&" marks a mnemonic and is not shown ("Værøy & 北京" came out as "Værøy  北京"): a
// name, a path or a word of the writer's is shown through this one instead. The text is shown only; the
// string is never read back.
#pragma once

#include <wx/stattext.h>
#include <wx/string.h>
#include <wx/validate.h>

class qmPlainLabelValidator : public wxValidator
{
public:
    explicit qmPlainLabelValidator(const wxString* text) : m_text(text) {}
    qmPlainLabelValidator(const qmPlainLabelValidator& other) : wxValidator(), m_text(other.m_text)
    {
        Copy(other);
    }

    wxObject* Clone() const override { return new qmPlainLabelValidator(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override
    {
        auto* label = wxDynamicCast(GetWindow(), wxStaticText);
        if (label && m_text)
            label->SetLabelText(*m_text);
        return true;
    }
    bool TransferFromWindow() override { return true; }

private:
    const wxString* m_text;
};
