// What a desktop window test installs: settings of its own (defaults unless the test changes them) and
// a desktop database in the test's folder, both taken out again when the test ends.
#pragma once

#include "desktop/folderdesktopdb.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

class qmDesktopTestSettingsHost : public qmSettingsHost
{
public:
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&settings); }
    qmSettings settings;
};

class qmDesktopTestInstall
{
public:
    explicit qmDesktopTestInstall(const wxString& folder) : db(folder)
    {
        m_previousHost = qmSetSettingsHost(&host);
        m_previousDB = qmSetToolsDB(&db);
    }
    ~qmDesktopTestInstall()
    {
        db.ClearBoard();
        qmSetToolsDB(m_previousDB);
        qmSetSettingsHost(m_previousHost);
    }
    qmDesktopTestInstall(const qmDesktopTestInstall&) = delete;
    qmDesktopTestInstall& operator=(const qmDesktopTestInstall&) = delete;

    qmDesktopTestSettingsHost host;
    qmFolderToolsDB db;

private:
    qmSettingsHost* m_previousHost = nullptr;
    qmToolsDB* m_previousDB = nullptr;
};
