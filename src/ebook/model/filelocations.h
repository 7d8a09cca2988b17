// The folders and special files of one book project with the list of its content files, and the fixed
// names and titles of the pages and files that the generator makes itself.
#pragma once

#include "ebook/model/htmlfile.h"

#include <wx/object.h>
#include <wx/string.h>

class ebEpubOptions;

class ebFileLocations : public wxObject
{
public:
    ebFileLocations() = default;
    ebFileLocations(const ebFileLocations& other) = default;
    ebFileLocations& operator=(const ebFileLocations& other) = default;
    void Copy(const ebFileLocations& other) { *this = other; }
    // The seven texts and, unless leaveOutFiles, copies of the content files in place of this record's.
    void CopyFrom(const ebFileLocations& other, bool leaveOutFiles = false);

    // The seven texts, and the content files pairwise in order.
    bool operator==(const ebFileLocations& other) const;
    bool operator!=(const ebFileLocations& other) const { return !(*this == other); }

    // An empty or absolute path as it stands (with "/"), a relative one below the project folder.
    wxString MakeAbsolute(const wxString& path) const;
    // The first content file whose guide type is exactly the text, or none.
    ebHtmlFile* FindFileByGuideType(const wxString& guideType);
    const ebHtmlFile* FindFileByGuideType(const wxString& guideType) const;
    // The index of the first content file whose output name is the path (made relative to the project
    // folder when absolute, with "/"), or -1. Writers that look up many names build an index instead.
    int FindFileByOutputName(const wxString& path, const ebEpubOptions& options) const;
    // The index of the first content file whose project-relative path is the path, or -1.
    int FindFileByHref(const wxString& path) const;
    // The path as FindFileByOutputName compares it.
    wxString MakeOutputLookupName(const wxString& path) const;

    // The absolute folder of the book's source files; relative paths are relative to it.
    const wxString& GetProjectFolder() const { return m_projectFolder; }
    void SetProjectFolder(const wxString& value) { m_projectFolder = value; }
    // Where the package is assembled.
    const wxString& GetWorkingFolder() const { return m_workingFolder; }
    void SetWorkingFolder(const wxString& value) { m_workingFolder = value; }
    // The package folder that holds the content, as a path inside the archive.
    const wxString& GetContentFolder() const { return m_contentFolder; }
    void SetContentFolder(const wxString& value) { m_contentFolder = value; }
    const wxString& GetOutputFile() const { return m_outputFile; }
    void SetOutputFile(const wxString& value) { m_outputFile = value; }
    // Empty for none.
    const wxString& GetStyleSheet() const { return m_styleSheet; }
    void SetStyleSheet(const wxString& value) { m_styleSheet = value; }
    // Empty for none.
    const wxString& GetCoverImage() const { return m_coverImage; }
    void SetCoverImage(const wxString& value) { m_coverImage = value; }
    // The package document's name inside the content folder.
    const wxString& GetPackageFile() const { return m_packageFile; }
    void SetPackageFile(const wxString& value) { m_packageFile = value; }

    // The book's files in reading order.
    ebHtmlFileArray& GetFiles() { return m_files; }
    const ebHtmlFileArray& GetFiles() const { return m_files; }

private:
    wxString m_projectFolder;
    wxString m_workingFolder;
    wxString m_contentFolder = wxS("OPS");
    wxString m_outputFile;
    wxString m_styleSheet;
    wxString m_coverImage;
    wxString m_packageFile = wxS("content.opf");
    ebHtmlFileArray m_files;
};

// The file names and titles of the contents page, cover page, title page and page map. The titles are
// kept untranslated; whoever shows them translates them.
class ebGeneratedContentInfo : public wxObject
{
public:
    explicit ebGeneratedContentInfo(const ebEpubOptions& options);
    ebGeneratedContentInfo(const ebGeneratedContentInfo& other) = default;
    ebGeneratedContentInfo& operator=(const ebGeneratedContentInfo& other) = default;
    void Copy(const ebGeneratedContentInfo& other) { *this = other; }

    const wxString& GetContentsPageFileName() const { return m_contentsPageFileName; }
    void SetContentsPageFileName(const wxString& value) { m_contentsPageFileName = value; }
    const wxString& GetContentsPageTitle() const { return m_contentsPageTitle; }
    void SetContentsPageTitle(const wxString& value) { m_contentsPageTitle = value; }
    const wxString& GetCoverPageFileName() const { return m_coverPageFileName; }
    void SetCoverPageFileName(const wxString& value) { m_coverPageFileName = value; }
    const wxString& GetCoverPageTitle() const { return m_coverPageTitle; }
    void SetCoverPageTitle(const wxString& value) { m_coverPageTitle = value; }
    const wxString& GetTitlePageFileName() const { return m_titlePageFileName; }
    void SetTitlePageFileName(const wxString& value) { m_titlePageFileName = value; }
    const wxString& GetTitlePageTitle() const { return m_titlePageTitle; }
    void SetTitlePageTitle(const wxString& value) { m_titlePageTitle = value; }
    const wxString& GetPageMapFileName() const { return m_pageMapFileName; }
    void SetPageMapFileName(const wxString& value) { m_pageMapFileName = value; }

private:
    wxString m_contentsPageFileName;
    wxString m_contentsPageTitle;
    wxString m_coverPageFileName;
    wxString m_coverPageTitle;
    wxString m_titlePageFileName;
    wxString m_titlePageTitle;
    wxString m_pageMapFileName;
};
