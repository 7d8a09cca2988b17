// Shared by the Final Draft XML tests: parsing and saving XML in memory, and a holder of every settings
// element that reads the root's children by name and writes them back in the order they were read.
#pragma once

#include "fdx/scripttools.h"
#include "fdx/xmlinput.h"
// Relative, so that the fuzz targets that include this header (they have no test include path) find it.
#include "../support/memoryoutputstream.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<wxXmlDocument> FDXTestParse(const std::string& bytes)
{
    auto document = std::make_unique<wxXmlDocument>();
    if (!FDXParseXmlBytes(bytes.data(), bytes.size(), *document))
        return nullptr;
    return document;
}

inline std::string FDXTestSave(const wxXmlDocument& document)
{
    qmGrowingMemoryOutputStream out;
    document.Save(out, 1);
    return out.GetBytes();
}

// An endless stream of spaces, as from a device that never stops; counts what was read.
class FDXTestEndlessStream : public wxInputStream
{
protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        memset(buffer, ' ', size);
        m_total += size;
        return size;
    }

public:
    size_t m_total = 0;
};

// A document whose root is "FinalDraft", holding one element written by the function.
inline std::string FDXTestWriteOne(const wxString& name, const std::function<void(wxXmlNode*)>& write)
{
    wxXmlDocument document;
    document.SetFileEncoding("utf-8");
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "FinalDraft");
    document.SetRoot(root);
    write(FDXAddChildElement(root, wxXML_ELEMENT_NODE, name));
    return FDXTestSave(document);
}

// The root's element children, for tests that read one element.
inline wxXmlNode* FDXTestFirstElement(const wxXmlDocument& document)
{
    return FDXFirstChildElement(document.GetRoot());
}

struct FDXTestSettings
{
    FDXElementSettingsList ElementSettings;
    FDXPageLayout PageLayout;
    FDXSpellCheckIgnoreLists SpellCheckIgnoreLists;
    FDXScriptNoteDefinitions ScriptNoteDefinitions;
    FDXSmartType SmartType;
    FDXMoresAndContinueds MoresAndContinueds;
    FDXRevisions Revisions;
    FDXMacros Macros;
    FDXActors Actors;
    FDXCast Cast;
    FDXSceneNumberOptions SceneNumberOptions;
    FDXAppStateInfo AppStateInfo;
    // The names of the elements read, in file order, so that writing gives the same order.
    std::vector<wxString> Order;

    bool operator==(const FDXTestSettings& o) const
    {
        return ElementSettings == o.ElementSettings && PageLayout == o.PageLayout &&
               SpellCheckIgnoreLists == o.SpellCheckIgnoreLists && ScriptNoteDefinitions == o.ScriptNoteDefinitions &&
               SmartType == o.SmartType && MoresAndContinueds == o.MoresAndContinueds && Revisions == o.Revisions &&
               Macros == o.Macros && Actors == o.Actors && Cast == o.Cast &&
               SceneNumberOptions == o.SceneNumberOptions && AppStateInfo == o.AppStateInfo;
    }

    // Reads every child of the root that names a settings element; unknown ones are skipped.
    void ReadAll(const wxXmlNode* root)
    {
        for (const wxXmlNode* child = FDXFirstChildElement(root); child; child = FDXNextSiblingElement(child))
            if (Read(child))
                Order.push_back(child->GetName());
    }

    bool Read(const wxXmlNode* e)
    {
        const wxString& n = e->GetName();
        if (n == "ElementSettings")
        {
            FDXElementSettings entry;
            entry.Read(e);
            ElementSettings.Add(entry);
        }
        else if (n == "PageLayout")
            PageLayout.Read(e);
        else if (n == "SpellCheckIgnoreLists")
            SpellCheckIgnoreLists.Read(e);
        else if (n == "ScriptNoteDefinitions")
            ScriptNoteDefinitions.Read(e);
        else if (n == "SmartType")
            SmartType.Read(e);
        else if (n == "MoresAndContinueds")
            MoresAndContinueds.Read(e);
        else if (n == "Revisions")
            Revisions.Read(e);
        else if (n == "Macros")
            Macros.Read(e);
        else if (n == "Actors")
            Actors.Read(e);
        else if (n == "Cast")
            Cast.Read(e);
        else if (n == "SceneNumberOptions")
            SceneNumberOptions.Read(e);
        else if (n == "WindowState")
            AppStateInfo.ReadWindowState(e);
        else if (n == "TextState")
            AppStateInfo.ReadTextState(e);
        else if (n == "SplitState")
            AppStateInfo.ReadSplitState(e);
        else
            return false;
        return true;
    }

    // Writes the elements in the order they were read; element settings entries in list order.
    std::string WriteAll() const
    {
        wxXmlDocument document;
        document.SetFileEncoding("utf-8");
        wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "FinalDraft");
        document.SetRoot(root);
        size_t entry = 0;
        for (const wxString& n : Order)
        {
            wxXmlNode* e = FDXAddChildElement(root, wxXML_ELEMENT_NODE, n);
            if (n == "ElementSettings")
                ElementSettings.Item(entry++).Write(e);
            else if (n == "PageLayout")
                PageLayout.Write(e);
            else if (n == "SpellCheckIgnoreLists")
                SpellCheckIgnoreLists.Write(e);
            else if (n == "ScriptNoteDefinitions")
                ScriptNoteDefinitions.Write(e);
            else if (n == "SmartType")
                SmartType.Write(e);
            else if (n == "MoresAndContinueds")
                MoresAndContinueds.Write(e);
            else if (n == "Revisions")
                Revisions.Write(e);
            else if (n == "Macros")
                Macros.Write(e);
            else if (n == "Actors")
                Actors.Write(e);
            else if (n == "Cast")
                Cast.Write(e);
            else if (n == "SceneNumberOptions")
                SceneNumberOptions.Write(e);
            else if (n == "WindowState")
                AppStateInfo.WriteWindowState(e);
            else if (n == "TextState")
                AppStateInfo.WriteTextState(e);
            else if (n == "SplitState")
                AppStateInfo.WriteSplitState(e);
        }
        return FDXTestSave(document);
    }
};
