// Moves a value between a wxVariant and a dialog control, as wxGenericValidator does for a plain variable.
#pragma once

#include <wx/valgen.h>
#include <wx/variant.h>

class wxGenericVariantValidator : public wxGenericValidator
{
public:
    // The variant is not owned; only "string", "long" and "bool" values are supported.
    explicit wxGenericVariantValidator(wxVariant* variant);
    explicit wxGenericVariantValidator(wxVariant& variant) : wxGenericVariantValidator(&variant) {}
    wxGenericVariantValidator(const wxGenericVariantValidator& other);

    wxObject* Clone() const override { return new wxGenericVariantValidator(*this); }
    bool Copy(const wxGenericVariantValidator& other);
    bool Validate(wxWindow* WXUNUSED(parent)) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    // Points the generic part at the buffer for the variant's type; false without a supported variant.
    virtual bool SetUpTarget();

    wxVariant* GetVariant() const { return m_variant; }

protected:
    wxVariant* m_variant;
    int m_longValue;
    bool m_boolValue;
    wxString m_stringValue;

private:
    wxDECLARE_CLASS(wxGenericVariantValidator);
};
