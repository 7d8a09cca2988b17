/*
 * Passes a variant's value to and from a control through a typed buffer, since the generic
 * validator works on plain variables. SetUpTarget picks the buffer by the variant's type,
 * TransferToWindow fills it before the generic transfer, and TransferFromWindow stores it back
 * afterwards. The target is chosen at construction, so a variant that changes type later needs
 * another SetUpTarget call.
 */
#include "values/variantvalidator.h"

wxIMPLEMENT_CLASS(wxGenericVariantValidator, wxValidator);

wxGenericVariantValidator::wxGenericVariantValidator(wxVariant* variant)
    : wxGenericValidator(static_cast<bool*>(nullptr)), m_variant(variant), m_longValue(0), m_boolValue(false)
{
    SetUpTarget();
}

wxGenericVariantValidator::wxGenericVariantValidator(const wxGenericVariantValidator& other)
    : wxGenericValidator(other), m_variant(other.m_variant), m_longValue(0), m_boolValue(false)
{
    // The base copy holds pointers into the other validator's buffers; this turns them to this
    // object's own, which Clone relies on.
    SetUpTarget();
}

bool wxGenericVariantValidator::Copy(const wxGenericVariantValidator& other)
{
    wxGenericValidator::Copy(other);
    m_variant = other.m_variant;
    return true;
}

bool wxGenericVariantValidator::SetUpTarget()
{
    m_pBool = nullptr;
    m_pInt = nullptr;
    m_pString = nullptr;
    if (!m_variant || m_variant->IsNull())
        return false;
    const wxString type = m_variant->GetType();
    if (type == wxS("string"))
        m_pString = &m_stringValue;
    else if (type == wxS("long"))
        m_pInt = &m_longValue;
    else if (type == wxS("bool"))
        m_pBool = &m_boolValue;
    else
        return false;
    return true;
}

bool wxGenericVariantValidator::TransferToWindow()
{
    if (m_variant)
    {
        const wxString type = m_variant->GetType();
        if (type == wxS("string"))
            m_stringValue = m_variant->MakeString();
        else if (type == wxS("long"))
            m_longValue = static_cast<int>(m_variant->GetLong());
        else if (type == wxS("bool"))
            m_boolValue = m_variant->GetBool();
        else
            return false;
    }
    return wxGenericValidator::TransferToWindow();
}

bool wxGenericVariantValidator::TransferFromWindow()
{
    // The control is read into the buffer first, so a failed read leaves the variant as it was.
    if (!wxGenericValidator::TransferFromWindow() || !m_variant)
        return false;
    const wxString type = m_variant->GetType();
    if (type == wxS("string"))
        *m_variant = m_stringValue;
    else if (type == wxS("long"))
        *m_variant = static_cast<long>(m_longValue);
    else if (type == wxS("bool"))
        *m_variant = m_boolValue;
    else
        return false;
    return true;
}
