<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BatchRun</name>
    <message>
        <source>Cannot find mtn.exe executable file, Please locate it.</source>
        <translation>Die Programmdatei mtn.exe wurde nicht gefunden. Bitte geben Sie sie an.</translation>
    </message>
</context>
<context>
    <name>ExecErrors</name>
    <message>
        <source>No execution</source>
        <translation>Nicht ausgeführt</translation>
    </message>
    <message>
        <source>System was out of memory, executable file was corrupt, or relocations were invalid</source>
        <translation>Das System hatte keinen Speicher mehr, die Programmdatei war beschädigt oder die Relokationen waren ungültig</translation>
    </message>
    <message>
        <source>File was not found</source>
        <translation>Die Datei wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Path was not found</source>
        <translation>Der Pfad wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Attempt was made to dynamically link to a task, or there was a sharing or network-protection error</source>
        <translation>Es wurde versucht, dynamisch an einen Task zu binden, oder es trat ein Freigabe- oder Netzwerkschutzfehler auf</translation>
    </message>
    <message>
        <source>Library required separate data segments for each task</source>
        <translation>Die Bibliothek benötigt für jeden Task eigene Datensegmente</translation>
    </message>
    <message>
        <source>There was insufficient memory to start the application</source>
        <translation>Der Speicher reichte nicht, um das Programm zu starten</translation>
    </message>
    <message>
        <source>Windows version was incorrect</source>
        <translation>Die Windows-Version war falsch</translation>
    </message>
    <message>
        <source>Executable file was invalid. Either it was not a Windows application or there was an error in the .EXE image</source>
        <translation>Die Programmdatei war ungültig. Sie ist entweder kein Windows-Programm, oder das .EXE-Abbild ist fehlerhaft</translation>
    </message>
    <message>
        <source>Application was designed for a different operating system</source>
        <translation>Das Programm wurde für ein anderes Betriebssystem geschrieben</translation>
    </message>
    <message>
        <source>Application was designed for MS-DOS 4.0</source>
        <translation>Das Programm wurde für MS-DOS 4.0 geschrieben</translation>
    </message>
    <message>
        <source>Type of executable file was unknown</source>
        <translation>Die Art der Programmdatei ist unbekannt</translation>
    </message>
    <message>
        <source>Attempt was made to load a real-mode application (developed for an earlier version of Windows)</source>
        <translation>Es wurde versucht, ein Real-Mode-Programm (für eine ältere Windows-Version) zu laden</translation>
    </message>
    <message>
        <source>Attempt to load second instance of an executable containing multiple data segments not marked read-only</source>
        <translation>Es wurde versucht, eine zweite Instanz eines Programms mit mehreren nicht schreibgeschützten Datensegmenten zu laden</translation>
    </message>
    <message>
        <source>Attempt was made to load a compressed executable file. The file must be decompressed before it can be loaded</source>
        <translation>Es wurde versucht, eine komprimierte Programmdatei zu laden. Die Datei muss vor dem Laden entpackt werden</translation>
    </message>
    <message>
        <source>Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this application was corrupt</source>
        <translation>Eine Bibliothek (DLL) war ungültig. Eine der Bibliotheken, die das Programm braucht, war beschädigt</translation>
    </message>
    <message>
        <source>Application requires 32-bit extensions</source>
        <translation>Das Programm benötigt 32-Bit-Erweiterungen</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
</context>
<context>
    <name>FontTable</name>
    <message>
        <source>Failed to get data for &apos;%1&apos;</source>
        <translation>Die Daten von „%1“ konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Ungültiger Datentyp für „%1“</translation>
    </message>
</context>
<context>
    <name>QuenvikApplication</name>
    <message>
        <source>Unexpected failure</source>
        <translation>Unerwarteter Fehler</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message numerus="yes">
        <source>%n made</source>
        <translation>
            <numerusform>%n erstellt</numerusform>
            <numerusform>%n erstellt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n up to date</source>
        <translation>
            <numerusform>%n aktuell</numerusform>
            <numerusform>%n aktuell</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n got no sheet</source>
        <translation>
            <numerusform>%n ohne Übersicht</numerusform>
            <numerusform>%n ohne Übersicht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped after %n of %1 movie: </source>
        <translation>
            <numerusform>Angehalten nach %n von %1 Film: </numerusform>
            <numerusform>Angehalten nach %n von %1 Film: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped after %n of %1 movies: </source>
        <translation>
            <numerusform>Angehalten nach %n von %1 Filmen: </numerusform>
            <numerusform>Angehalten nach %n von %1 Filmen: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 movie got no sheet:</source>
        <translation>
            <numerusform>%n von %1 Film bekam keine Übersicht:</numerusform>
            <numerusform>%n von %1 Film bekamen keine Übersicht:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 movies got no sheet:</source>
        <translation>
            <numerusform>%n von %1 Filmen bekam keine Übersicht:</numerusform>
            <numerusform>%n von %1 Filmen bekamen keine Übersicht:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiterer</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stopped</source>
        <translation>
            <numerusform>%n angehalten</numerusform>
            <numerusform>%n angehalten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ShowInFolder</name>
    <message>
        <source>there is no session bus</source>
        <translation>es gibt keinen Sitzungsbus</translation>
    </message>
    <message>
        <source>xdg-open could not be started: %1</source>
        <translation>xdg-open konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>xdg-open ended abnormally</source>
        <translation>xdg-open wurde abnormal beendet</translation>
    </message>
    <message>
        <source>xdg-open ended with exit code %1</source>
        <translation>xdg-open endete mit Exit-Code %1</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation>Der Ordner %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>No file manager answered: %1</source>
        <translation>Kein Dateimanager hat geantwortet: %1</translation>
    </message>
</context>
<context>
    <name>ToolFailures</name>
    <message>
        <source>the sheet tool was ended by signal %1</source>
        <translation>das Übersichtsprogramm wurde durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>the sheet tool ended with exit code %1</source>
        <translation>das Übersichtsprogramm endete mit Exit-Code %1</translation>
    </message>
</context>
<context>
    <name>ToolReasons</name>
    <message>
        <source>not a movie, or damaged (invalid data)</source>
        <translation>kein Film oder beschädigt (ungültige Daten)</translation>
    </message>
    <message>
        <source>not a movie (a still picture)</source>
        <translation>kein Film (ein Standbild)</translation>
    </message>
    <message>
        <source>refers to other files (a playlist or a list of files): only single movies are read</source>
        <translation>verweist auf andere Dateien (eine Wiedergabeliste oder Dateiliste): nur einzelne Filme werden gelesen</translation>
    </message>
    <message>
        <source>is a folder, not a movie</source>
        <translation>ist ein Ordner, kein Film</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>leere Datei</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>no video stream</source>
        <translation>keine Videospur</translation>
    </message>
    <message>
        <source>cannot decode: bad codec parameters</source>
        <translation>nicht dekodierbar: fehlerhafte Codec-Parameter</translation>
    </message>
    <message>
        <source>cannot decode: unknown picture size</source>
        <translation>nicht dekodierbar: unbekannte Bildgröße</translation>
    </message>
    <message>
        <source>the sheet is too narrow for a shot</source>
        <translation>die Übersicht ist zu schmal für ein Bild</translation>
    </message>
    <message>
        <source>the sheet would overwrite the movie</source>
        <translation>die Übersicht würde den Film überschreiben</translation>
    </message>
    <message>
        <source>sheet size out of JPEG&apos;s range</source>
        <translation>Größe der Übersicht außerhalb des JPEG-Bereichs</translation>
    </message>
    <message>
        <source>the sheet&apos;s comment is too long</source>
        <translation>der Kommentar der Übersicht ist zu lang</translation>
    </message>
    <message>
        <source>gave up, reading took too long</source>
        <translation>aufgegeben, das Lesen dauerte zu lange</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>Invalid data found when processing input</source>
        <translation>Ungültige Daten in der Eingabe</translation>
    </message>
    <message>
        <source>End of file</source>
        <translation>Dateiende</translation>
    </message>
    <message>
        <source>no decoder for video codec %1</source>
        <translation>kein Decoder für den Videocodec %1</translation>
    </message>
    <message>
        <source>cannot decode a frame near %1</source>
        <translation>kein Bild um %1 dekodierbar</translation>
    </message>
    <message>
        <source>damaged: reading stops at %1 % of the file, no picture after %2</source>
        <translation>beschädigt: das Lesen endet bei %1 % der Datei, kein Bild nach %2</translation>
    </message>
    <message>
        <source>the movie ends early (cut off): no picture after %1</source>
        <translation>der Film endet zu früh (abgeschnitten): kein Bild nach %1</translation>
    </message>
    <message>
        <source>the sheet would be too large (%1x%2 pixels): ask for a smaller width</source>
        <translation>die Übersicht wäre zu groß (%1x%2 Pixel): wählen Sie eine kleinere Breite</translation>
    </message>
    <message>
        <source>cannot encode the sheet: %1</source>
        <translation>die Übersicht kann nicht kodiert werden: %1</translation>
    </message>
    <message>
        <source>cannot write the sheet: %1</source>
        <translation>die Übersicht kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>cannot open: %1</source>
        <translation>kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>cannot read the movie: %1</source>
        <translation>der Film kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>cannot decode: %1</source>
        <translation>nicht dekodierbar: %1</translation>
    </message>
</context>
<context>
    <name>quenvik::DesktopNotification</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>quenvik: no desktop notification: %1</source>
        <translation>quenvik: keine Desktop-Benachrichtigung: %1</translation>
    </message>
</context>
<context>
    <name>quenvik::FileListModel</name>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>No sheet yet</source>
        <translation>Noch keine Übersicht</translation>
    </message>
    <message>
        <source>Sheet from %1</source>
        <translation>Übersicht vom %1</translation>
    </message>
    <message>
        <source>Making the sheet...</source>
        <translation>Übersicht wird erstellt …</translation>
    </message>
    <message>
        <source>Sheet made %1</source>
        <translation>Übersicht erstellt %1</translation>
    </message>
    <message>
        <source>No sheet: %1</source>
        <translation>Keine Übersicht: %1</translation>
    </message>
    <message>
        <source>Up to date: sheet from %1</source>
        <translation>Aktuell: Übersicht vom %1</translation>
    </message>
</context>
<context>
    <name>quenvik::GenerateRun</name>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>a part of its path is not a folder</source>
        <translation>ein Teil des Pfads ist kein Ordner</translation>
    </message>
    <message>
        <source>not a program this system can run</source>
        <translation>kein Programm, das dieses System ausführen kann</translation>
    </message>
    <message>
        <source>unknown cause</source>
        <translation>unbekannte Ursache</translation>
    </message>
    <message>
        <source>The sheet tool %1 cannot be started: %2.</source>
        <translation>Das Übersichtsprogramm %1 kann nicht gestartet werden: %2.</translation>
    </message>
</context>
<context>
    <name>quenvik::RunProgressDisplay</name>
    <message>
        <source>%1 of %2 - %3</source>
        <translation>%1 von %2 - %3</translation>
    </message>
    <message>
        <source>The movie got its sheet.</source>
        <translation>Der Film hat seine Übersicht bekommen.</translation>
    </message>
    <message numerus="yes">
        <source>All %n movies got their sheet.</source>
        <translation>
            <numerusform>Alle %n Filme haben ihre Übersicht bekommen.</numerusform>
            <numerusform>Alle %n Filme haben ihre Übersicht bekommen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quenvik::TForm1</name>
    <message>
        <source>Please locate mtn.exe executable file</source>
        <translation>Bitte die Programmdatei mtn.exe angeben</translation>
    </message>
    <message>
        <source>Executable file (*.exe)</source>
        <translation>Programmdatei (*.exe)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Files/Folders</source>
        <translation>Dateien/Ordner</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Filetypes</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>File/Folder list (Drop movie files/folders in here.)</source>
        <translation>Datei-/Ordnerliste (Filmdateien und Ordner hier ablegen.)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Time Step</source>
        <translation>Zeitschritt</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Beginning offset</source>
        <translation>Anfang ausl.</translation>
    </message>
    <message>
        <source>Output width</source>
        <translation>Bildbreite</translation>
    </message>
    <message>
        <source>Output quality</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>%Blank skip</source>
        <translation>%Leerbild</translation>
    </message>
    <message>
        <source>Edge detection</source>
        <translation>Kantensuche</translation>
    </message>
    <message>
        <source>Ending offset</source>
        <translation>Ende ausl.</translation>
    </message>
    <message>
        <source>Add Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Info Text</source>
        <translation>Infotext</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Synchronous Process</source>
        <translation>Alle gleichzeitig</translation>
    </message>
    <message>
        <source>If checked, all movie thumbnailing processes run synchronously, however it might consume a lot of CPU and memory.
While unchecked (default), the thumbnailing process run one at a time, slower but less resource consumption.</source>
        <translation>Wenn angehakt, laufen alle Übersichtsprogramme gleichzeitig; das kann viel Rechenzeit und Speicher brauchen.
Ohne Haken (Vorgabe) läuft eines nach dem anderen: langsamer, aber sparsamer.</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Immer oben</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Executable File (mtn.exe)</source>
        <translation>Programmdatei (mtn.exe)</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Openable file type (depending on codec installed in your system)</source>
        <translation>Lesbare Dateitypen (je nach den auf Ihrem System installierten Codecs)</translation>
    </message>
    <message>
        <source>Add this file type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Thumbnail sheets of your movies, drawn by the Quenvik sheet tool</source>
        <translation>Übersichtsbilder Ihrer Filme, gezeichnet vom Übersichtsprogramm von Quenvik</translation>
    </message>
    <message>
        <source>(mtn.exe, built beside this program).</source>
        <translation>(mtn.exe, neben diesem Programm gebaut).</translation>
    </message>
    <message>
        <source>Made with Qt, FFmpeg, libjpeg-turbo, FreeType and fontconfig.</source>
        <translation>Gebaut mit Qt, FFmpeg, libjpeg-turbo, FreeType und fontconfig.</translation>
    </message>
    <message>
        <source>Thanks to everyone who builds and maintains them.</source>
        <translation>Danke an alle, die sie entwickeln und pflegen.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Add Files...</source>
        <translation>Dateien hinzufügen …</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Ordner hinzufügen …</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Open Sheet</source>
        <translation>Übersicht öffnen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Movies (%1)</source>
        <translation>Filme (%1)</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Skip existing sheets</source>
        <translation>Vorhandene Übersichten überspringen</translation>
    </message>
    <message>
        <source>If checked, a movie whose sheet is not older than the movie and was made with these settings is passed over: no tool is started for it.</source>
        <translation>Wenn angekreuzt, wird ein Film übersprungen, dessen Übersicht nicht älter als der Film ist und mit diesen Einstellungen erstellt wurde: für ihn startet kein Programm.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>Player command</source>
        <translation>Player-Befehl</translation>
    </message>
    <message>
        <source>The program that plays a movie from a shot of its sheet: %t stands for the time in seconds, %f for the movie, e.g. mpv --start=%t %f. Empty: the desktop&apos;s default application for the movie.</source>
        <translation>Das Programm, das einen Film ab einem Bild seiner Übersicht abspielt: %t steht für die Zeit in Sekunden, %f für den Film, z. B. mpv --start=%t %f. Leer: die Standardanwendung der Arbeitsumgebung für den Film.</translation>
    </message>
</context>
<context>
    <name>quenvik::TFormViewer</name>
    <message>
        <source>Shot %1 of %2: %3</source>
        <translation>Bild %1 von %2: %3</translation>
    </message>
    <message>
        <source>This sheet does not record the times of its shots.</source>
        <translation>Diese Übersicht enthält keine Zeiten ihrer Bilder.</translation>
    </message>
    <message>
        <source>(click or Enter: play from here)</source>
        <translation>(Klick oder Eingabetaste: ab hier abspielen)</translation>
    </message>
    <message>
        <source>Point at a shot to see its time.</source>
        <translation>Zeigen Sie auf ein Bild, um seine Zeit zu sehen.</translation>
    </message>
    <message>
        <source>The player command &quot;%1&quot; cannot be used: %2</source>
        <translation>Der Player-Befehl „%1“ ist nicht verwendbar: %2</translation>
    </message>
    <message>
        <source>a quote is not closed.</source>
        <translation>ein Anführungszeichen ist nicht geschlossen.</translation>
    </message>
    <message>
        <source>%f must stand as an argument of its own.</source>
        <translation>%f muss als eigenes Argument stehen.</translation>
    </message>
    <message>
        <source>it names no program.</source>
        <translation>er nennt kein Programm.</translation>
    </message>
    <message>
        <source>No application is set to open movies of type %1. Name a player command in the settings, or choose a default application for this type in your desktop.</source>
        <translation>Für Filme vom Typ %1 ist keine Anwendung eingestellt. Geben Sie in den Einstellungen einen Player-Befehl an oder wählen Sie in Ihrer Arbeitsumgebung eine Standardanwendung für diesen Typ.</translation>
    </message>
    <message>
        <source>The default application for this movie (%1) cannot be started from its desktop entry.</source>
        <translation>Die Standardanwendung für diesen Film (%1) lässt sich über ihren Desktop-Eintrag nicht starten.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be told where to start, so the movie opens at its beginning. To open movies at a shot&apos;s time, name a player command with %t in the settings (for example: mpv --start=%t %f).</source>
        <translation>%1 kann keine Startzeit übergeben werden, daher beginnt der Film am Anfang. Um Filme bei der Zeit eines Bildes zu öffnen, geben Sie in den Einstellungen einen Player-Befehl mit %t an (zum Beispiel: mpv --start=%t %f).</translation>
    </message>
</context>
</TS>
