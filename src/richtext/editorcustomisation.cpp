/*
 * Fetches a host's named settings as typed values, answering an empty string, 0, false or 0.0 when
 * the variant is of another type, and deletes the installed hook object when the module exits.
 */
#include "richtext/editorcustomisation.h"

wxRichTextEditorCustomFunctionality* wxRichTextEditorCustomFunctionalityModule::sm_customFunctionality = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextEditorCustomFunctionalityModule, wxModule);

void wxRichTextEditorCustomFunctionalityModule::OnExit()
{
    delete sm_customFunctionality;
    // Cleared so that GetCustomFunctionality answers null after shut-down rather than a freed
    // object, and a second OnExit would delete nothing.
    sm_customFunctionality = nullptr;
}

wxString wxRichTextEditorCustomFunctionality::GetPropertyString(const wxString& name)
{
    const wxVariant value = GetProperty(name);
    return value.GetType() == wxS("string") ? value.GetString() : wxString();
}

long wxRichTextEditorCustomFunctionality::GetPropertyLong(const wxString& name)
{
    const wxVariant value = GetProperty(name);
    return value.GetType() == wxS("long") ? value.GetLong() : 0;
}

bool wxRichTextEditorCustomFunctionality::GetPropertyBool(const wxString& name)
{
    const wxVariant value = GetProperty(name);
    return value.GetType() == wxS("bool") ? value.GetBool() : false;
}

double wxRichTextEditorCustomFunctionality::GetPropertyDouble(const wxString& name)
{
    const wxVariant value = GetProperty(name);
    return value.GetType() == wxS("double") ? value.GetDouble() : 0.0;
}
