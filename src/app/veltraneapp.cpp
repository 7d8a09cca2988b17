/*
 * Resolves paths against the program folder, hands resource requests to the shared wxAppResources
 * object, and keeps a plain log file. SetLogFile has to come before LogToFile, which answers false
 * until a name is set. Values given to ForwardToHelper reach the delegate, if there is one, and
 * are dropped otherwise.
 */
#include "app/veltraneapp.h"

#include "foundation/files/paths.h"
#include "foundation/text/appresources.h"

#include <wx/bitmap.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/icon.h>
#include <wx/log.h>

wxString qmMakeAbsoluteAppPath(const wxString& appDir, const wxString& path)
{
    if (wxIsAbsolutePathNormalised(path))
        return path;
    wxFileName name(wxJoinPath(wxNormalisePath(appDir), wxNormalisePath(path)));
    // Dots are resolved after joining, so "../x.txt" may lead out of the program folder: below
    // "/opt/q" it becomes "/opt/x.txt".
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG);
    return name.GetFullPath();
}

VeltraneApp::VeltraneApp() : m_fileSystem(new wxFileSystem)
{
}

VeltraneApp::~VeltraneApp()
{
    delete m_fileSystem;
    delete m_delegate;
}

wxString VeltraneApp::MakeAbsolutePath(const wxString& path) const
{
    return qmMakeAbsoluteAppPath(m_appDir, path);
}

bool VeltraneApp::LoadResourceBitmap(wxBitmap& bitmap, const wxString& name, wxBitmapType type,
                                     bool registerInMemory)
{
    wxAppResources* resources = wxAppResources::Get();
    return resources && resources->LoadBitmap(bitmap, name, type, registerInMemory);
}

bool VeltraneApp::LoadResourceIcon(wxIcon& icon, const wxString& name, wxBitmapType type, bool registerInMemory)
{
    wxAppResources* resources = wxAppResources::Get();
    return resources && resources->LoadIcon(icon, name, type, registerInMemory);
}

bool VeltraneApp::LoadResourceText(wxString& text, const wxString& name, bool registerInMemory)
{
    wxAppResources* resources = wxAppResources::Get();
    return resources && resources->LoadText(text, name, registerInMemory);
}

bool VeltraneApp::ExtractResourceToFile(const wxString& name, const wxString& destinationPath)
{
    wxAppResources* resources = wxAppResources::Get();
    return resources && resources->ExtractToFile(name, destinationPath);
}

bool VeltraneApp::SetLogFile(const wxString& name)
{
    m_logFileName = MakeAbsolutePath(name);
    // Each run starts with a fresh log. No file is created here; the first LogToFile does that by
    // opening it for appending.
    if (wxFileExists(m_logFileName))
        wxRemoveFile(m_logFileName);
    return true;
}

bool VeltraneApp::LogToFile(const wxString& text)
{
    if (m_logFileName.empty())
        return false;
    // Keeps the toolkit from logging an error of its own when the file cannot be opened; the
    // caller learns of it from the result.
    wxLogNull quiet;
    wxFFile file(m_logFileName, "a");
    if (!file.IsOpened())
        return false;
    // Closing counts as well, since buffered text may fail to reach the disk only then. The file
    // is opened and closed for each entry, so earlier entries survive a sudden end of the program.
    return file.Write(text + wxT("\n")) && file.Close();
}

void VeltraneApp::ForwardToHelper(const wxString& value)
{
    if (m_delegate)
        m_delegate->HandleRequest(value);
}

wxString VeltraneApp::GetSupportFilePath(const wxString& folder, const wxString& name) const
{
    return folder.empty() ? name : folder + wxT("/") + name;
}

void VeltraneApp::SetDelegate(Delegate* delegate)
{
    // The application owns the delegate, so the old one is deleted when replaced, also by null.
    // Setting the same one again must not delete it, or m_delegate would point to a destroyed
    // object.
    if (delegate != m_delegate)
        delete m_delegate;
    m_delegate = delegate;
}
