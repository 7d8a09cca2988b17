// A validator that binds one dialog control straight to one entry of a configuration store: filling the
// dialog shows the stored value, accepting it writes the control's value back.
//
// Contract: the store is not owned and must outlive the validator's transfers. The kind says how the
// value is stored: wxCONFIG_VALIDATOR_INTEGER, _TEXT, _YES_NO or _RADIO_VALUE (a radio button or check
// box that stands for one value of an integer entry). A control class and kind that do not form a
// supported pair transfer nothing and answer false. Missing entries read as false, 0 or "".
#pragma once
#include <wx/validate.h>

class wxConfigBase;

enum
{
    wxCONFIG_VALIDATOR_INTEGER = 1,
    wxCONFIG_VALIDATOR_TEXT = 2,
    wxCONFIG_VALIDATOR_YES_NO = 3,
    wxCONFIG_VALIDATOR_RADIO_VALUE = 5
};

class wxConfigValidator : public wxValidator
{
public:
    wxConfigValidator(const wxString& key, int kind, wxConfigBase* config);
    wxConfigValidator(const wxString& key, int kind, int radioValue, wxConfigBase* config);
    wxConfigValidator(const wxConfigValidator& other);

    void Init();
    bool Copy(const wxConfigValidator& other);
    wxObject* Clone() const override { return new wxConfigValidator(*this); }
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    int GetKind() const { return m_kind; }
    int GetRadioValue() const { return m_radioValue; }
    const wxString& GetKey() const { return m_key; }
    wxConfigBase* GetConfig() const { return m_config; }

private:
    int m_kind = 0;
    int m_radioValue = 0;
    wxString m_key;
    wxConfigBase* m_config = nullptr;

    wxDECLARE_CLASS(wxConfigValidator);
};
