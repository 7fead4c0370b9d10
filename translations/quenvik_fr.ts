<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>BatchRun</name>
    <message>
        <source>Cannot find mtn.exe executable file, Please locate it.</source>
        <translation>Le programme mtn.exe est introuvable. Veuillez l’indiquer.</translation>
    </message>
</context>
<context>
    <name>ExecErrors</name>
    <message>
        <source>No execution</source>
        <translation>Aucune exécution</translation>
    </message>
    <message>
        <source>System was out of memory, executable file was corrupt, or relocations were invalid</source>
        <translation>Le système manquait de mémoire, le fichier exécutable était endommagé ou les relocalisations étaient invalides</translation>
    </message>
    <message>
        <source>File was not found</source>
        <translation>Le fichier est introuvable</translation>
    </message>
    <message>
        <source>Path was not found</source>
        <translation>Le chemin est introuvable</translation>
    </message>
    <message>
        <source>Attempt was made to dynamically link to a task, or there was a sharing or network-protection error</source>
        <translation>Tentative de liaison dynamique à une tâche, ou erreur de partage ou de protection réseau</translation>
    </message>
    <message>
        <source>Library required separate data segments for each task</source>
        <translation>La bibliothèque exige des segments de données distincts pour chaque tâche</translation>
    </message>
    <message>
        <source>There was insufficient memory to start the application</source>
        <translation>Mémoire insuffisante pour démarrer le programme</translation>
    </message>
    <message>
        <source>Windows version was incorrect</source>
        <translation>La version de Windows est incorrecte</translation>
    </message>
    <message>
        <source>Executable file was invalid. Either it was not a Windows application or there was an error in the .EXE image</source>
        <translation>Le fichier exécutable est invalide : ce n’est pas un programme Windows, ou l’image .EXE contient une erreur</translation>
    </message>
    <message>
        <source>Application was designed for a different operating system</source>
        <translation>Le programme a été conçu pour un autre système d’exploitation</translation>
    </message>
    <message>
        <source>Application was designed for MS-DOS 4.0</source>
        <translation>Le programme a été conçu pour MS-DOS 4.0</translation>
    </message>
    <message>
        <source>Type of executable file was unknown</source>
        <translation>Type de fichier exécutable inconnu</translation>
    </message>
    <message>
        <source>Attempt was made to load a real-mode application (developed for an earlier version of Windows)</source>
        <translation>Tentative de chargement d’un programme en mode réel (conçu pour une version antérieure de Windows)</translation>
    </message>
    <message>
        <source>Attempt to load second instance of an executable containing multiple data segments not marked read-only</source>
        <translation>Tentative de chargement d’une seconde instance d’un exécutable contenant plusieurs segments de données non protégés en écriture</translation>
    </message>
    <message>
        <source>Attempt was made to load a compressed executable file. The file must be decompressed before it can be loaded</source>
        <translation>Tentative de chargement d’un exécutable compressé. Le fichier doit être décompressé avant d’être chargé</translation>
    </message>
    <message>
        <source>Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this application was corrupt</source>
        <translation>Une bibliothèque (DLL) est invalide. L’une des bibliothèques nécessaires au programme est endommagée</translation>
    </message>
    <message>
        <source>Application requires 32-bit extensions</source>
        <translation>Le programme exige des extensions 32 bits</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier invalide</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d’entrée-sortie %1</translation>
    </message>
</context>
<context>
    <name>FontTable</name>
    <message>
        <source>Failed to get data for &apos;%1&apos;</source>
        <translation>Impossible de lire les données de « %1 »</translation>
    </message>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Type de données invalide pour « %1 »</translation>
    </message>
</context>
<context>
    <name>QuenvikApplication</name>
    <message>
        <source>Unexpected failure</source>
        <translation>Erreur inattendue</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>%1 stopped</source>
        <translation>%1 arrêtés</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 movie: </source>
        <translation>Arrêté après %1 film sur %2 : </translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 movies: </source>
        <translation>Arrêté après %1 films sur %2 : </translation>
    </message>
    <message>
        <source>%1 made</source>
        <translation>%1 faites</translation>
    </message>
    <message>
        <source>%1 got no sheet</source>
        <translation>%1 sans planche</translation>
    </message>
    <message>
        <source>%1 of %2 movie got no sheet:</source>
        <translation>%1 film sur %2 n’a pas de planche :</translation>
    </message>
    <message>
        <source>%1 of %2 movies got no sheet:</source>
        <translation>%1 films sur %2 n’ont pas de planche :</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>%1 up to date</source>
        <translation>%1 à jour</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
</context>
<context>
    <name>ToolFailures</name>
    <message>
        <source>the sheet tool was ended by signal %1</source>
        <translation>l’outil de planches a été arrêté par le signal %1</translation>
    </message>
    <message>
        <source>the sheet tool ended with exit code %1</source>
        <translation>l’outil de planches s’est terminé avec le code %1</translation>
    </message>
</context>
<context>
    <name>quenvik::FileListModel</name>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>No sheet yet</source>
        <translation>Pas encore de planche</translation>
    </message>
    <message>
        <source>Sheet from %1</source>
        <translation>Planche du %1</translation>
    </message>
    <message>
        <source>Making the sheet...</source>
        <translation>Planche en cours…</translation>
    </message>
    <message>
        <source>Sheet made %1</source>
        <translation>Planche faite %1</translation>
    </message>
    <message>
        <source>No sheet: %1</source>
        <translation>Pas de planche : %1</translation>
    </message>
    <message>
        <source>Up to date: sheet from %1</source>
        <translation>À jour : planche du %1</translation>
    </message>
</context>
<context>
    <name>quenvik::GenerateRun</name>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>a part of its path is not a folder</source>
        <translation>une partie du chemin n’est pas un dossier</translation>
    </message>
    <message>
        <source>not a program this system can run</source>
        <translation>pas un programme que ce système peut exécuter</translation>
    </message>
    <message>
        <source>unknown cause</source>
        <translation>cause inconnue</translation>
    </message>
    <message>
        <source>The sheet tool %1 cannot be started: %2.</source>
        <translation>L’outil de planches %1 ne peut pas être lancé : %2.</translation>
    </message>
</context>
<context>
    <name>quenvik::TForm1</name>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt en cours...</translation>
    </message>
    <message>
        <source>Please locate mtn.exe executable file</source>
        <translation>Veuillez indiquer le programme mtn.exe</translation>
    </message>
    <message>
        <source>Executable file (*.exe)</source>
        <translation>Fichier exécutable (*.exe)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Files/Folders</source>
        <translation>Fichiers/Dossiers</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Filetypes</source>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>File/Folder list (Drop movie files/folders in here.)</source>
        <translation>Liste des fichiers et dossiers (déposez ici des films ou des dossiers.)</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avancée</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Générer</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Time Step</source>
        <translation>Pas de temps</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>Beginning offset</source>
        <translation>Saut au début</translation>
    </message>
    <message>
        <source>Output width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Output quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>%Blank skip</source>
        <translation>%Image vide</translation>
    </message>
    <message>
        <source>Edge detection</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>Ending offset</source>
        <translation>Saut à la fin</translation>
    </message>
    <message>
        <source>Add Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Horodatage</translation>
    </message>
    <message>
        <source>Info Text</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fonte</translation>
    </message>
    <message>
        <source>Synchronous Process</source>
        <translation>Tous à la fois</translation>
    </message>
    <message>
        <source>If checked, all movie thumbnailing processes run synchronously, however it might consume a lot of CPU and memory.
While unchecked (default), the thumbnailing process run one at a time, slower but less resource consumption.</source>
        <translation>Coché, tous les traitements des films tournent en même temps, ce qui peut demander beaucoup de processeur et de mémoire.
Décoché (par défaut), ils tournent l’un après l’autre : plus lent mais plus économe.</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Premier plan</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Executable File (mtn.exe)</source>
        <translation>Fichier exécutable (mtn.exe)</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Openable file type (depending on codec installed in your system)</source>
        <translation>Types de fichiers lisibles (selon les codecs installés sur votre système)</translation>
    </message>
    <message>
        <source>Add this file type</source>
        <translation>Nouveau type</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Thumbnail sheets of your movies, drawn by the Quenvik sheet tool</source>
        <translation>Planches de vignettes de vos films, dessinées par l’outil de planches de Quenvik</translation>
    </message>
    <message>
        <source>(mtn.exe, built beside this program).</source>
        <translation>(mtn.exe, construit à côté de ce programme).</translation>
    </message>
    <message>
        <source>Made with Qt, FFmpeg, libjpeg-turbo, FreeType and fontconfig.</source>
        <translation>Réalisé avec Qt, FFmpeg, libjpeg-turbo, FreeType et fontconfig.</translation>
    </message>
    <message>
        <source>Thanks to everyone who builds and maintains them.</source>
        <translation>Merci à tous ceux qui les développent et les maintiennent.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Add Files...</source>
        <translation>Ajouter des fichiers…</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Ajouter un dossier…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Open Sheet</source>
        <translation>Ouvrir la planche</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Movies (%1)</source>
        <translation>Films (%1)</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Skip existing sheets</source>
        <translation>Ignorer les planches existantes</translation>
    </message>
    <message>
        <source>If checked, a movie whose sheet is not older than the movie and was made with these settings is passed over: no tool is started for it.</source>
        <translation>Si coché, un film dont la planche n’est pas plus ancienne que le film et a été faite avec ces réglages est ignoré : aucun outil n’est lancé pour lui.</translation>
    </message>
</context>
</TS>
