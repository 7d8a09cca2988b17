// The file kinds an outline can be exported to as a report. The application builds one list at start-up;
// every place that offers a report export takes from it the kind's id, its name and description for
// choosers, its file-dialog wildcard and its extension. The ids are the contract with the exporters:
// 1 a single HTML page, 2 plain text, 3 OpenDocument text, 4 a help book, 5 compiled HTML Help, 7 Final
// Draft XML (6 is not used).
//
// Index operations take list indices from 0; an index not below the count answers null, 0 or an empty
// text (callers never pass negative ones, and those answer the same).
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class qmPlotweaveReportExportKind : public wxObject
{
public:
    qmPlotweaveReportExportKind(int id, const wxString& extension, const wxString& wildcard,
                                const wxString& description, const wxString& name)
        : m_extension(extension), m_wildcard(wildcard), m_id(id), m_description(description), m_name(name)
    {
    }

    wxString m_extension;   // without the dot, lower case
    wxString m_wildcard;    // "text shown|pattern"
    int m_id;
    wxString m_description; // translated
    wxString m_name;        // translated

private:
    wxDECLARE_CLASS(qmPlotweaveReportExportKind);
};

class qmPlotweaveReportExport : public wxObject
{
public:
    qmPlotweaveReportExport() = default;
    ~qmPlotweaveReportExport() override { ClearKinds(); }
    qmPlotweaveReportExport(const qmPlotweaveReportExport&) = delete;
    qmPlotweaveReportExport& operator=(const qmPlotweaveReportExport&) = delete;

    // Appends the six kinds.
    void CreateKinds();
    void ClearKinds();
    // The list takes ownership.
    void AddKind(qmPlotweaveReportExportKind* kind);

    int GetKindCount() const { return static_cast<int>(m_kinds.size()); }
    qmPlotweaveReportExportKind* GetKind(int index) const;
    int GetKindId(int index) const;
    // -1 when no kind has the id.
    int FindKindIndex(int id) const;
    wxString GetKindExtension(int index) const;
    wxString GetKindWildcard(int index) const;
    wxString GetKindDescription(int index) const;
    wxString GetKindName(int index) const;
    // Every kind's wildcard joined with "|", so a file dialog's filter index is the kind's index.
    wxString GetWildcards() const;
    // Gives the path the kind's extension unless it has it already (in any case).
    void SetKindExtension(wxString& path, int index) const;
    // The index of the kind whose extension the path ends with (in any case), -1 when none has it: a
    // name typed with a known extension chooses that kind, whatever filter the dialog showed.
    int FindKindOfPath(const wxString& path) const;

private:
    std::vector<qmPlotweaveReportExportKind*> m_kinds;

    wxDECLARE_CLASS(qmPlotweaveReportExport);
};
