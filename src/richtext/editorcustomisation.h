// A process-wide hook through which a host program can answer named settings of the rich-text editor, and
// the module that owns the installed hook for the life of the program and frees it at shut-down.
//
// Contract: nothing is installed unless a host calls SetCustomFunctionality; the module then owns the
// object. Installing a second object does not free the first.
#pragma once

#include <wx/module.h>
#include <wx/variant.h>

class wxRichTextEditorCustomFunctionality
{
public:
    virtual ~wxRichTextEditorCustomFunctionality() = default;

    // Reserved for hosts; the editor never calls them.
    virtual bool ReservedFirst() { return false; }
    virtual bool ReservedSecond() { return false; }

    virtual wxVariant GetProperty(const wxString& name) = 0;

    // Each asks GetProperty once and answers the value only when the variant has exactly that type
    // ("string", "long", "bool", "double"); nothing is converted.
    wxString GetPropertyString(const wxString& name);
    long GetPropertyLong(const wxString& name);
    bool GetPropertyBool(const wxString& name);
    double GetPropertyDouble(const wxString& name);
};

class wxRichTextEditorCustomFunctionalityModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    // Frees the installed object, if any.
    void OnExit() override;

    static wxRichTextEditorCustomFunctionality* GetCustomFunctionality() { return sm_customFunctionality; }
    static void SetCustomFunctionality(wxRichTextEditorCustomFunctionality* functionality)
    {
        sm_customFunctionality = functionality;
    }

private:
    static wxRichTextEditorCustomFunctionality* sm_customFunctionality;

    wxDECLARE_DYNAMIC_CLASS(wxRichTextEditorCustomFunctionalityModule);
};
