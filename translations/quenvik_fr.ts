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
    <message numerus="yes">
        <source>%n made</source>
        <translation>
            <numerusform>%n faite</numerusform>
            <numerusform>%n faites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n up to date</source>
        <translation>
            <numerusform>%n à jour</numerusform>
            <numerusform>%n à jour</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n got no sheet</source>
        <translation>
            <numerusform>%n sans planche</numerusform>
            <numerusform>%n sans planche</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped after %n of %1 movie: </source>
        <translation>
            <numerusform>Arrêté après %n film sur %1 : </numerusform>
            <numerusform>Arrêté après %n film sur %1 : </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped after %n of %1 movies: </source>
        <translation>
            <numerusform>Arrêté après %n film sur %1 : </numerusform>
            <numerusform>Arrêté après %n films sur %1 : </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 movie got no sheet:</source>
        <translation>
            <numerusform>%n film sur %1 n’a pas de planche :</numerusform>
            <numerusform>%n films sur %1 n’ont pas de planche :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 movies got no sheet:</source>
        <translation>
            <numerusform>%n film sur %1 n’a pas de planche :</numerusform>
            <numerusform>%n films sur %1 n’ont pas de planche :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n de plus</numerusform>
            <numerusform>et %n de plus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stopped</source>
        <translation>
            <numerusform>%n arrêté</numerusform>
            <numerusform>%n arrêtés</numerusform>
        </translation>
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
    <name>ShowInFolder</name>
    <message>
        <source>there is no session bus</source>
        <translation>il n’y a pas de bus de session</translation>
    </message>
    <message>
        <source>xdg-open could not be started: %1</source>
        <translation>xdg-open n’a pas pu être lancé : %1</translation>
    </message>
    <message>
        <source>xdg-open ended abnormally</source>
        <translation>xdg-open s’est terminé anormalement</translation>
    </message>
    <message>
        <source>xdg-open ended with exit code %1</source>
        <translation>xdg-open s’est terminé avec le code %1</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation>Le dossier %1 n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>No file manager answered: %1</source>
        <translation>Aucun gestionnaire de fichiers n’a répondu : %1</translation>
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
    <name>ToolReasons</name>
    <message>
        <source>not a movie, or damaged (invalid data)</source>
        <translation>pas un film, ou endommagé (données invalides)</translation>
    </message>
    <message>
        <source>not a movie (a still picture)</source>
        <translation>pas un film (une image fixe)</translation>
    </message>
    <message>
        <source>refers to other files (a playlist or a list of files): only single movies are read</source>
        <translation>renvoie à d’autres fichiers (une liste de lecture ou de fichiers) : seuls les films isolés sont lus</translation>
    </message>
    <message>
        <source>is a folder, not a movie</source>
        <translation>est un dossier, pas un film</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>fichier vide</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>no video stream</source>
        <translation>aucun flux vidéo</translation>
    </message>
    <message>
        <source>cannot decode: bad codec parameters</source>
        <translation>décodage impossible : paramètres de codec incorrects</translation>
    </message>
    <message>
        <source>cannot decode: unknown picture size</source>
        <translation>décodage impossible : taille d’image inconnue</translation>
    </message>
    <message>
        <source>the sheet is too narrow for a shot</source>
        <translation>la planche est trop étroite pour une vignette</translation>
    </message>
    <message>
        <source>the sheet would overwrite the movie</source>
        <translation>la planche écraserait le film</translation>
    </message>
    <message>
        <source>sheet size out of JPEG&apos;s range</source>
        <translation>taille de planche hors des limites du JPEG</translation>
    </message>
    <message>
        <source>the sheet&apos;s comment is too long</source>
        <translation>le commentaire de la planche est trop long</translation>
    </message>
    <message>
        <source>gave up, reading took too long</source>
        <translation>abandon, la lecture prenait trop de temps</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Aucun fichier ou dossier de ce nom</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Erreur d’entrée/sortie</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Trop de niveaux de liens symboliques</translation>
    </message>
    <message>
        <source>Invalid data found when processing input</source>
        <translation>Données invalides trouvées en entrée</translation>
    </message>
    <message>
        <source>End of file</source>
        <translation>Fin de fichier</translation>
    </message>
    <message>
        <source>no decoder for video codec %1</source>
        <translation>aucun décodeur pour le codec vidéo %1</translation>
    </message>
    <message>
        <source>cannot decode a frame near %1</source>
        <translation>impossible de décoder une image vers %1</translation>
    </message>
    <message>
        <source>damaged: reading stops at %1 % of the file, no picture after %2</source>
        <translation>endommagé : la lecture s’arrête à %1 % du fichier, aucune image après %2</translation>
    </message>
    <message>
        <source>the movie ends early (cut off): no picture after %1</source>
        <translation>le film s’arrête trop tôt (tronqué) : aucune image après %1</translation>
    </message>
    <message>
        <source>the sheet would be too large (%1x%2 pixels): ask for a smaller width</source>
        <translation>la planche serait trop grande (%1x%2 pixels) : choisissez une largeur plus petite</translation>
    </message>
    <message>
        <source>cannot encode the sheet: %1</source>
        <translation>impossible d’encoder la planche : %1</translation>
    </message>
    <message>
        <source>cannot write the sheet: %1</source>
        <translation>impossible d’écrire la planche : %1</translation>
    </message>
    <message>
        <source>cannot open: %1</source>
        <translation>ouverture impossible : %1</translation>
    </message>
    <message>
        <source>cannot read the movie: %1</source>
        <translation>lecture du film impossible : %1</translation>
    </message>
    <message>
        <source>cannot decode: %1</source>
        <translation>décodage impossible : %1</translation>
    </message>
</context>
<context>
    <name>quenvik::DesktopNotification</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>quenvik: no desktop notification: %1</source>
        <translation>quenvik : pas de notification de bureau : %1</translation>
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
    <name>quenvik::RunProgressDisplay</name>
    <message>
        <source>%1 of %2 - %3</source>
        <translation>%1 sur %2 - %3</translation>
    </message>
    <message>
        <source>The movie got its sheet.</source>
        <translation>Le film a sa planche.</translation>
    </message>
    <message numerus="yes">
        <source>All %n movies got their sheet.</source>
        <translation>
            <numerusform>Les %n films ont tous leur planche.</numerusform>
            <numerusform>Les %n films ont tous leur planche.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quenvik::TForm1</name>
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
    <message>
        <source>Stopping...</source>
        <translation>Arrêt en cours...</translation>
    </message>
    <message>
        <source>Player command</source>
        <translation>Commande du lecteur</translation>
    </message>
    <message>
        <source>The program that plays a movie from a shot of its sheet: %t stands for the time in seconds, %f for the movie, e.g. mpv --start=%t %f. Empty: the desktop&apos;s default application for the movie.</source>
        <translation>Le programme qui lit un film à partir d&apos;une vue de sa planche : %t représente l&apos;instant en secondes, %f le film, par ex. mpv --start=%t %f. Vide : l&apos;application par défaut du bureau pour le film.</translation>
    </message>
</context>
<context>
    <name>quenvik::TFormViewer</name>
    <message>
        <source>Shot %1 of %2: %3</source>
        <translation>Vue %1 sur %2 : %3</translation>
    </message>
    <message>
        <source>This sheet does not record the times of its shots.</source>
        <translation>Cette planche n&apos;indique pas les instants de ses vues.</translation>
    </message>
    <message>
        <source>(click or Enter: play from here)</source>
        <translation>(clic ou Entrée : lire à partir d&apos;ici)</translation>
    </message>
    <message>
        <source>Point at a shot to see its time.</source>
        <translation>Pointez une vue pour voir son instant.</translation>
    </message>
    <message>
        <source>The player command &quot;%1&quot; cannot be used: %2</source>
        <translation>La commande du lecteur « %1 » est inutilisable : %2</translation>
    </message>
    <message>
        <source>a quote is not closed.</source>
        <translation>un guillemet n&apos;est pas fermé.</translation>
    </message>
    <message>
        <source>%f must stand as an argument of its own.</source>
        <translation>%f doit former un argument à lui seul.</translation>
    </message>
    <message>
        <source>it names no program.</source>
        <translation>elle ne nomme aucun programme.</translation>
    </message>
    <message>
        <source>No application is set to open movies of type %1. Name a player command in the settings, or choose a default application for this type in your desktop.</source>
        <translation>Aucune application n&apos;est définie pour ouvrir les films de type %1. Indiquez une commande de lecteur dans les réglages, ou choisissez une application par défaut pour ce type dans votre bureau.</translation>
    </message>
    <message>
        <source>The default application for this movie (%1) cannot be started from its desktop entry.</source>
        <translation>L&apos;application par défaut pour ce film (%1) ne peut pas être lancée depuis son entrée de bureau.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Impossible de lancer %1 : %2</translation>
    </message>
    <message>
        <source>%1 cannot be told where to start, so the movie opens at its beginning. To open movies at a shot&apos;s time, name a player command with %t in the settings (for example: mpv --start=%t %f).</source>
        <translation>On ne peut pas indiquer à %1 où commencer : le film s&apos;ouvre donc au début. Pour ouvrir les films à l&apos;instant d&apos;une vue, indiquez dans les réglages une commande de lecteur avec %t (par exemple : mpv --start=%t %f).</translation>
    </message>
</context>
</TS>
