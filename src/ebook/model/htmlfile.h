// One file of an e-book: a content page or any other file that goes into the package (picture, style
// sheet, font, audio, media overlay). The order of a book's content files is its reading order.
//
// Paths are joined with "/", and a "\" in a stored file name reads as "/". A path is absolute when it
// begins with "/" or with a drive such as "C:", so a name stored on another system is never glued onto
// the project folder. Names inside the package (output names) always use "/".
#pragma once

#include "ebook/model/owningarray.h"

#include <wx/object.h>
#include <wx/string.h>

class ebEpubOptions;
class ebFileLocations;

class ebHtmlFile : public wxObject
{
public:
    ebHtmlFile() = default;
    explicit ebHtmlFile(const wxString& fileName) : m_fileName(fileName) {}
    ebHtmlFile(const ebHtmlFile& other) = default;
    ebHtmlFile& operator=(const ebHtmlFile& other) = default;
    void Copy(const ebHtmlFile& other) { *this = other; }

    // Every field equal, the duration numerically.
    bool operator==(const ebHtmlFile& other) const;
    bool operator!=(const ebHtmlFile& other) const { return !(*this == other); }

    // By the extension in lower case: html, htm, xml or xhtml; never for a resource.
    bool IsHtml() const;
    // By the extension in lower case: txt; never for a resource.
    bool IsText() const;
    // By the extension, as the picture blocks recognise image files.
    bool IsImage() const;
    // A page template: the extension in lower case is "xpgt".
    bool IsXpgtFile() const;

    // The file name when it is absolute, else below the project folder.
    wxString GetFullPath(const ebFileLocations& locations) const;
    // Where the page for this file is written: a file that is not HTML gets the page extension; a
    // relative result is put below the project folder.
    wxString GetOutputPath(const ebFileLocations& locations, const ebEpubOptions& options) const;
    // The file's name inside the content folder: relative to the project folder with "/", and with the
    // page extension for a file that is not HTML.
    wxString GetOutputName(const ebFileLocations& locations, const ebEpubOptions& options) const;
    // The file name relative to the project folder with "/": a relative name as it stands, a name outside
    // the project folder only by its last component.
    wxString GetRelativePath(const ebFileLocations& locations) const;

    // The extension of generated and converted pages: the options' HTML file extension in lower case,
    // "html" when that is empty or "txt" (a page must never overwrite its text source).
    static wxString GetPageExtension(const ebEpubOptions& options);

    const wxString& GetFileName() const { return m_fileName; }
    void SetFileName(const wxString& value) { m_fileName = value; }
    // "(none)" for no guide reference.
    const wxString& GetGuideType() const { return m_guideType; }
    void SetGuideType(const wxString& value) { m_guideType = value; }
    const wxString& GetManifestProperties() const { return m_manifestProperties; }
    void SetManifestProperties(const wxString& value) { m_manifestProperties = value; }
    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& value) { m_title = value; }
    // Copied and compared; read nowhere else.
    const wxString& GetSpareText() const { return m_spareText; }
    void SetSpareText(const wxString& value) { m_spareText = value; }
    const wxString& GetMediaType() const { return m_mediaType; }
    void SetMediaType(const wxString& value) { m_mediaType = value; }
    const wxString& GetSpineProperties() const { return m_spineProperties; }
    void SetSpineProperties(const wxString& value) { m_spineProperties = value; }
    const wxString& GetMediaOverlay() const { return m_mediaOverlay; }
    void SetMediaOverlay(const wxString& value) { m_mediaOverlay = value; }
    const wxString& GetManifestId() const { return m_manifestId; }
    void SetManifestId(const wxString& value) { m_manifestId = value; }
    double GetDuration() const { return m_duration; }
    void SetDuration(double value) { m_duration = value; }
    bool GetShowInContentsPage() const { return m_showInContentsPage; }
    void SetShowInContentsPage(bool value) { m_showInContentsPage = value; }
    bool GetShowInNavigation() const { return m_showInNavigation; }
    void SetShowInNavigation(bool value) { m_showInNavigation = value; }
    bool GetLinear() const { return m_linear; }
    void SetLinear(bool value) { m_linear = value; }
    bool GetScripted() const { return m_scripted; }
    void SetScripted(bool value) { m_scripted = value; }
    bool GetSvg() const { return m_svg; }
    void SetSvg(bool value) { m_svg = value; }
    bool GetMathml() const { return m_mathml; }
    void SetMathml(bool value) { m_mathml = value; }
    bool GetRemoteResources() const { return m_remoteResources; }
    void SetRemoteResources(bool value) { m_remoteResources = value; }
    bool GetFixedLayoutPage() const { return m_fixedLayoutPage; }
    void SetFixedLayoutPage(bool value) { m_fixedLayoutPage = value; }
    bool GetResource() const { return m_resource; }
    void SetResource(bool value) { m_resource = value; }
    int GetLevel() const { return m_level; }
    void SetLevel(int value) { m_level = value; }
    bool GetObfuscation() const { return m_obfuscation; }
    void SetObfuscation(bool value) { m_obfuscation = value; }

private:
    wxString m_fileName;
    wxString m_guideType = wxS("(none)");
    wxString m_manifestProperties;
    wxString m_title;
    wxString m_spareText;
    wxString m_mediaType;
    wxString m_spineProperties;
    wxString m_mediaOverlay;
    wxString m_manifestId;
    double m_duration = 0.0;
    bool m_showInContentsPage = true;
    bool m_showInNavigation = true;
    bool m_linear = true;
    bool m_scripted = false;
    bool m_svg = false;
    bool m_mathml = false;
    bool m_remoteResources = false;
    bool m_fixedLayoutPage = false;
    bool m_resource = false;
    int m_level = 1;
    bool m_obfuscation = false;
};

// The content files of a book, owned, in reading order.
class ebHtmlFileArray : public ebOwningArray<ebHtmlFile>
{
};
