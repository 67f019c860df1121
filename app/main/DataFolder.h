// Where the program keeps profile.ini, sports.inf and Help.htm: the folder given with
// --data-dir; else the executable's folder, as a build runs from its build folder. An installed
// program (its templates in PREFIX/share/velmoradown beside its bin folder) or one whose folder
// is not writable keeps them in the user's data folder, $XDG_DATA_HOME/velmoradown (by default
// ~/.local/share/velmoradown); each start there adds the files that are missing, copied from
// the templates. Choosing reads the environment and tests two paths.
#pragma once

#include <QString>

// The folder of the running executable.
QString executableFolder();
// The templates of a new data folder for the executable in that folder.
QString templatesFolder(const QString& exeFolder);
// $XDG_DATA_HOME/velmoradown, or ~/.local/share/velmoradown when XDG_DATA_HOME is unset or not
// an absolute path.
QString userDataFolder();

// The program folder for a start with that --data-dir value (empty: none given).
QString chooseDataFolder(const QString& dataDir);

// Makes the folder the program folder; creates it and its missing sports.inf and Help.htm when
// createFiles is true or the folder is the user's data folder. Copies come from the templates
// when present, else from the program's own copies. False (after saying why) when the files
// cannot be created.
bool useDataFolder(const QString& folder, bool createFiles);

// What every start does before Main (which registers Tarnix when the store lacks it): uses the
// data folder chosen for dataDir, creating its files when createFiles.
bool prepareStart(const QString& dataDir, bool createFiles);
