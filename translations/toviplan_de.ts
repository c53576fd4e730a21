<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CToviAddToOperation</name>
    <message>
        <source>Error - Could not load &apos;%1&apos; library (%2).</source>
        <translation>Fehler - Die Bibliothek von &apos;%1&apos; konnte nicht geladen werden (%2).</translation>
    </message>
    <message>
        <source>Error - Could not find &apos;%1&apos; in library.</source>
        <translation>Fehler - &apos;%1&apos; wurde in der Bibliothek nicht gefunden.</translation>
    </message>
    <message>
        <source>Warning - &apos;%1&apos; not added. Item already exists in &apos;%2&apos; library.</source>
        <translation>Warnung - &apos;%1&apos; wurde nicht hinzugefügt. Das Element ist in der Bibliothek von &apos;%2&apos; bereits vorhanden.</translation>
    </message>
    <message>
        <source>Error - Could not save &apos;%1&apos; in &apos;%2&apos; library (%3).</source>
        <translation>Fehler - &apos;%1&apos; konnte nicht in der Bibliothek von &apos;%2&apos; gespeichert werden (%3).</translation>
    </message>
    <message>
        <source>Success - Item &apos;%1&apos; added successfully to &apos;%2&apos; library.</source>
        <translation>Erfolg - Das Element &apos;%1&apos; wurde der Bibliothek von &apos;%2&apos; hinzugefügt.</translation>
    </message>
    <message>
        <source>Error - Could not load &apos;%1&apos; reports list (%2).</source>
        <translation>Fehler - Die Berichtsliste von &apos;%1&apos; konnte nicht geladen werden (%2).</translation>
    </message>
    <message>
        <source>Error - Could not find &apos;%1&apos; in reports list.</source>
        <translation>Fehler - &apos;%1&apos; wurde in der Berichtsliste nicht gefunden.</translation>
    </message>
    <message>
        <source>Warning - &apos;%1&apos; not added. Item already exists in &apos;%2&apos; reports list.</source>
        <translation>Warnung - &apos;%1&apos; wurde nicht hinzugefügt. Das Element ist in der Berichtsliste von &apos;%2&apos; bereits vorhanden.</translation>
    </message>
    <message>
        <source>Error - Could not save &apos;%1&apos; in &apos;%2&apos; reports list (%3).</source>
        <translation>Fehler - &apos;%1&apos; konnte nicht in der Berichtsliste von &apos;%2&apos; gespeichert werden (%3).</translation>
    </message>
    <message>
        <source>Success - Item &apos;%1&apos; added successfully to &apos;%2&apos; reports list.</source>
        <translation>Erfolg - Das Element &apos;%1&apos; wurde der Berichtsliste von &apos;%2&apos; hinzugefügt.</translation>
    </message>
    <message>
        <source>the file holds no &apos;%1&apos; element</source>
        <translation>die Datei enthält kein Element &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Error - Could not translate &apos;%1&apos; (%2).</source>
        <translation>Fehler - &apos;%1&apos; konnte nicht übertragen werden (%2).</translation>
    </message>
</context>
<context>
    <name>CToviAlbums</name>
    <message>
        <source>The album could not be found; it may have been deleted.</source>
        <translation>Das Album wurde nicht gefunden; möglicherweise wurde es gelöscht.</translation>
    </message>
    <message>
        <source>The picture could not be found; it may have been deleted.</source>
        <translation>Das Bild wurde nicht gefunden; möglicherweise wurde es gelöscht.</translation>
    </message>
    <message>
        <source>The description could not be stored.</source>
        <translation>Die Beschreibung konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: it cannot be read as XML. It is left as it is; albums cannot be changed until it is mended or removed.

%2</source>
        <translation>„%1“ ist beschädigt: Die Datei kann nicht als XML gelesen werden. Sie bleibt unverändert; Alben können erst geändert werden, wenn sie repariert oder entfernt wurde.

%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no album list (its root element is &quot;%2&quot;, not &quot;slides&quot;). It is left as it is; albums cannot be changed until it is mended or removed.</source>
        <translation>„%1“ enthält keine Albenliste (das Wurzelelement ist „%2“, nicht „slides“). Die Datei bleibt unverändert; Alben können erst geändert werden, wenn sie repariert oder entfernt wurde.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The album data could not be changed.

</source>
        <translation>Die Albendaten konnten nicht geändert werden.

</translation>
    </message>
    <message>
        <source>The name field is empty. Please enter a name.</source>
        <translation>Das Feld „Name“ ist leer. Bitte geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>No picture file was chosen.</source>
        <translation>Es wurde keine Bilddatei ausgewählt.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be read: %2.</source>
        <translation>Das Bild „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a picture file.</source>
        <translation>„%1“ ist keine Bilddatei.</translation>
    </message>
    <message>
        <source>The pictures folder &quot;%1&quot; cannot be made.</source>
        <translation>Der Bilderordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The picture cannot be copied into &quot;%1&quot;: %2.</source>
        <translation>Das Bild kann nicht nach „%1“ kopiert werden: %2.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; could not be copied into &quot;%2&quot;: %3.</source>
        <translation>Das Bild „%1“ konnte nicht nach „%2“ kopiert werden: %3.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; could not be stored in &quot;%2&quot;: %3.</source>
        <translation>Das Bild „%1“ konnte nicht in „%2“ gespeichert werden: %3.</translation>
    </message>
    <message>
        <source>The picture&apos;s file name &quot;%1&quot; is not a file of the pictures folder; it is not used.</source>
        <translation>Der Dateiname „%1“ des Bildes bezeichnet keine Datei des Bilderordners; er wird nicht verwendet.</translation>
    </message>
    <message>
        <source>No file to copy the picture to was given.</source>
        <translation>Es wurde keine Datei angegeben, in die das Bild kopiert werden soll.</translation>
    </message>
    <message>
        <source>The picture file &quot;%1&quot; is missing.</source>
        <translation>Die Bilddatei „%1“ fehlt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link, not a picture file; it is not followed.</source>
        <translation>„%1“ ist eine Verknüpfung, keine Bilddatei; ihr wird nicht gefolgt.</translation>
    </message>
    <message>
        <source>The picture file &quot;%1&quot; cannot be read: %2.</source>
        <translation>Die Bilddatei „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The picture cannot be copied onto itself.</source>
        <translation>Das Bild kann nicht auf sich selbst kopiert werden.</translation>
    </message>
    <message>
        <source>A picture cannot be copied into the albums&apos; own pictures folder.</source>
        <translation>Ein Bild kann nicht in den eigenen Bilderordner der Alben kopiert werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: %2.</source>
        <translation>„%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2.</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>CToviBackup</name>
    <message>
        <source>Backup file creation aborted due to error.</source>
        <translation>Das Erstellen der Sicherungsdatei wurde wegen eines Fehlers abgebrochen.</translation>
    </message>
    <message>
        <source>The backup file could not be read.</source>
        <translation>Die Sicherungsdatei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The backup file is invalid.</source>
        <translation>Die Sicherungsdatei ist ungültig.</translation>
    </message>
    <message>
        <source>Could not find the existing profile.</source>
        <translation>Das vorhandene Profil wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Please logout prior to restore this backup.</source>
        <translation>Bitte melden Sie sich ab, bevor Sie diese Sicherung wiederherstellen.</translation>
    </message>
    <message>
        <source>The password field is empty. Please enter a password.</source>
        <translation>Das Kennwortfeld ist leer. Bitte geben Sie ein Kennwort ein.</translation>
    </message>
    <message>
        <source>The password you typed is incorrect.</source>
        <translation>Das eingegebene Kennwort ist falsch.</translation>
    </message>
    <message>
        <source>The profile data could not be deleted.</source>
        <translation>Die Profildaten konnten nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The profile files could not be restored. The profile was left unchanged.</source>
        <translation>Die Profildateien konnten nicht wiederhergestellt werden. Das Profil blieb unverändert.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to restore this backup. The profile was left unchanged.</source>
        <translation>Es ist nicht genügend freier Speicherplatz vorhanden, um diese Sicherung wiederherzustellen. Das Profil blieb unverändert.</translation>
    </message>
    <message>
        <source>Another backup or restore is in progress. Please try again later.</source>
        <translation>Eine andere Sicherung oder Wiederherstellung läuft gerade. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; is not in the profiles file.</source>
        <translation>Das Profil „%1“ ist nicht in der Profildatei enthalten.</translation>
    </message>
    <message>
        <source>The profile folder of &quot;%1&quot; is unknown.</source>
        <translation>Der Profilordner von „%1“ ist unbekannt.</translation>
    </message>
    <message>
        <source>The name of %1 is too long for a backup.</source>
        <translation>Der Name von %1 ist zu lang für eine Sicherung.</translation>
    </message>
    <message>
        <source>The profile folder %1 holds no files.</source>
        <translation>Der Profilordner %1 enthält keine Dateien.</translation>
    </message>
    <message>
        <source>The profile holds more than %1 files.</source>
        <translation>Das Profil enthält mehr als %1 Dateien.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>%1 is not a file name.</source>
        <translation>%1 ist kein Dateiname.</translation>
    </message>
    <message>
        <source>A restore of a profile of %1 is under way.</source>
        <translation>Ein Profil von %1 wird gerade wiederhergestellt.</translation>
    </message>
    <message>
        <source>%1 is not a file of at most 4 GiB.</source>
        <translation>%1 ist keine Datei von höchstens 4 GiB.</translation>
    </message>
    <message>
        <source>%1 into %2: %3</source>
        <translation>%1 nach %2: %3</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; is logged in.</source>
        <translation>Das Profil „%1“ ist angemeldet.</translation>
    </message>
    <message>
        <source>No password was given.</source>
        <translation>Es wurde kein Kennwort angegeben.</translation>
    </message>
    <message>
        <source>The password of &quot;%1&quot; does not match.</source>
        <translation>Das Kennwort von „%1“ stimmt nicht.</translation>
    </message>
    <message>
        <source>%1 is not a folder name.</source>
        <translation>%1 ist kein Ordnername.</translation>
    </message>
    <message>
        <source>Another backup or restore in %1 is under way.</source>
        <translation>In %1 läuft gerade eine andere Sicherung oder Wiederherstellung.</translation>
    </message>
    <message>
        <source>%1 bytes are needed in %2; %3 are free.</source>
        <translation>In %2 werden %1 Byte benötigt; %3 sind frei.</translation>
    </message>
</context>
<context>
    <name>CToviBackupDlg</name>
    <message>
        <source>Backup / Restore</source>
        <translation>Sichern / Wiederherstellen</translation>
    </message>
    <message>
        <source>A backup saves every file of your profile (options, workout and diet files, calendar, photo albums and statistics) into one file. Select the folder where the backup file is to be created, then click Generate Backup.</source>
        <translation>Eine Sicherung speichert alle Dateien Ihres Profils (Optionen, Trainings- und Ernährungsdateien, Kalender, Fotoalben und Statistiken) in einer Datei. Wählen Sie den Ordner, in dem die Sicherungsdatei angelegt werden soll, und klicken Sie dann auf „Sicherung erstellen“.</translation>
    </message>
    <message>
        <source>Restoring a backup replaces all the current files of the profile with the files stored in the backup. Enter the profile&apos;s current password, then click Restore Backup.</source>
        <translation>Beim Wiederherstellen einer Sicherung werden alle aktuellen Dateien des Profils durch die in der Sicherung gespeicherten Dateien ersetzt. Geben Sie das aktuelle Kennwort des Profils ein und klicken Sie dann auf „Sicherung wiederherstellen“.</translation>
    </message>
    <message>
        <source>Select the destination folder:</source>
        <translation>Wählen Sie den Zielordner:</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>Please enter the profile password:</source>
        <translation>Bitte geben Sie das Kennwort des Profils ein:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Profile Backup - %1</source>
        <translation>Profilsicherung - %1</translation>
    </message>
    <message>
        <source>Backup Options</source>
        <translation>Sicherungsoptionen</translation>
    </message>
    <message>
        <source>Generate Backup</source>
        <translation>Sicherung erstellen</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Backup Files (*.pbk)|*.pbk|</source>
        <translation>Sicherungsdateien (*.pbk)|*.pbk|</translation>
    </message>
    <message>
        <source>Profile: %1</source>
        <translation>Profil: %1</translation>
    </message>
    <message>
        <source>Backup Created:
</source>
        <translation>Sicherung erstellt:
</translation>
    </message>
    <message>
        <source>Select Folder:</source>
        <translation>Ordner auswählen:</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>%1 wird gelesen</translation>
    </message>
    <message>
        <source>Processing %1</source>
        <translation>%1 wird verarbeitet</translation>
    </message>
    <message>
        <source>Extracting %1</source>
        <translation>%1 wird entpackt</translation>
    </message>
    <message>
        <source>Please select a destination folder.</source>
        <translation>Bitte wählen Sie einen Zielordner.</translation>
    </message>
    <message>
        <source>Preparing data...</source>
        <translation>Daten werden vorbereitet...</translation>
    </message>
    <message>
        <source>The backup &apos;%1&apos; has been successfully generated.</source>
        <translation>Die Sicherung &apos;%1&apos; wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>The password field is empty. Please enter a password.</source>
        <translation>Das Kennwortfeld ist leer. Bitte geben Sie ein Kennwort ein.</translation>
    </message>
    <message>
        <source>Error. Could not find the existing profile.</source>
        <translation>Fehler. Das vorhandene Profil wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Are you sure you want to restore &apos;%1&apos; from this backup?</source>
        <translation>Möchten Sie &apos;%1&apos; wirklich aus dieser Sicherung wiederherstellen?</translation>
    </message>
    <message>
        <source>Reading data...</source>
        <translation>Daten werden gelesen...</translation>
    </message>
    <message>
        <source>The profile files have been successfully restored.</source>
        <translation>Die Profildateien wurden erfolgreich wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>CToviBackupFormat</name>
    <message>
        <source>its path fills all 264 bytes without a terminating zero</source>
        <translation>sein Pfad füllt alle 264 Byte ohne abschließende Null</translation>
    </message>
    <message>
        <source>its path is empty</source>
        <translation>sein Pfad ist leer</translation>
    </message>
    <message>
        <source>its path &quot;%1&quot; is absolute</source>
        <translation>sein Pfad „%1“ ist absolut</translation>
    </message>
    <message>
        <source>its path &quot;%1&quot; holds a &quot;/&quot;</source>
        <translation>sein Pfad „%1“ enthält ein „/“</translation>
    </message>
    <message>
        <source>its path &quot;%1&quot; has more than one folder</source>
        <translation>sein Pfad „%1“ hat mehr als einen Ordner</translation>
    </message>
    <message>
        <source>its path &quot;%1&quot; has an empty name</source>
        <translation>sein Pfad „%1“ hat einen leeren Namen</translation>
    </message>
    <message>
        <source>its path &quot;%1&quot; leaves its folder</source>
        <translation>sein Pfad „%1“ verlässt seinen Ordner</translation>
    </message>
    <message>
        <source>its path &quot;%1&quot; names a folder that is not one of the profile&apos;s</source>
        <translation>sein Pfad „%1“ nennt einen Ordner, der nicht zum Profil gehört</translation>
    </message>
    <message>
        <source>its name &quot;%1&quot; is too long for a file name</source>
        <translation>sein Name „%1“ ist zu lang für einen Dateinamen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder of the profile, not a file</source>
        <translation>„%1“ ist ein Ordner des Profils, keine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file that a backup never holds</source>
        <translation>„%1“ ist eine Datei, die eine Sicherung nie enthält</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Sie ist keine Datei.</translation>
    </message>
    <message>
        <source>It has %1 bytes; a backup has more than %2.</source>
        <translation>Sie hat %1 Byte; eine Sicherung hat mehr als %2.</translation>
    </message>
    <message>
        <source>It ended early.</source>
        <translation>Sie endet vorzeitig.</translation>
    </message>
    <message>
        <source>It does not start with the marker &quot;%1&quot;.</source>
        <translation>Sie beginnt nicht mit der Kennung „%1“.</translation>
    </message>
    <message>
        <source>Its login name is empty or not terminated.</source>
        <translation>Ihr Anmeldename ist leer oder nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Entry %1 at byte %2 is cut short.</source>
        <translation>Eintrag %1 bei Byte %2 ist abgeschnitten.</translation>
    </message>
    <message>
        <source>Entry %1 at byte %2: %3.</source>
        <translation>Eintrag %1 bei Byte %2: %3.</translation>
    </message>
    <message>
        <source>Entry %1 (%2) claims %3 bytes; only %4 follow it.</source>
        <translation>Eintrag %1 (%2) gibt %3 Byte an; es folgen nur %4.</translation>
    </message>
    <message>
        <source>Entry %1 (%2) appears twice.</source>
        <translation>Eintrag %1 (%2) kommt zweimal vor.</translation>
    </message>
    <message>
        <source>It holds more than %1 entries.</source>
        <translation>Sie enthält mehr als %1 Einträge.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
<context>
    <name>CToviCalendarCtrl</name>
    <message>
        <source>+%1 more</source>
        <translation>+%1 weitere</translation>
    </message>
</context>
<context>
    <name>CToviCalendarData</name>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>The calendar of %1 could not be created.

%2: %3</source>
        <translation>Der Kalender für %1 konnte nicht angelegt werden.

%2: %3</translation>
    </message>
    <message>
        <source>Nothing is planned in %1.</source>
        <translation>Im %1 ist nichts geplant.</translation>
    </message>
    <message>
        <source>The calendar of %1 could not be read.

%2</source>
        <translation>Der Kalender für %1 konnte nicht gelesen werden.

%2</translation>
    </message>
    <message>
        <source>The calendar of %1 could not be read: it holds no &quot;calendar&quot; element.</source>
        <translation>Der Kalender für %1 konnte nicht gelesen werden: Er enthält kein Element „calendar“.</translation>
    </message>
    <message>
        <source>The calendar of %1 could not be saved.

%2</source>
        <translation>Der Kalender für %1 konnte nicht gespeichert werden.

%2</translation>
    </message>
    <message>
        <source>A day of the calendar of %1 has no valid date (&quot;%2&quot;); it is left out.</source>
        <translation>Ein Tag im Kalender für %1 hat kein gültiges Datum („%2“); er wird ausgelassen.</translation>
    </message>
    <message>
        <source>The day %1 appears twice in the calendar of %2; the second is left out.</source>
        <translation>Der Tag %1 kommt im Kalender für %2 zweimal vor; der zweite wird ausgelassen.</translation>
    </message>
    <message>
        <source>its type is neither workout nor diet</source>
        <translation>sein Typ ist weder Training noch Ernährung</translation>
    </message>
    <message>
        <source>An entry &quot;%1&quot; of %2 is damaged (%3); it is left out.</source>
        <translation>Ein Eintrag „%1“ vom %2 ist beschädigt (%3); er wird ausgelassen.</translation>
    </message>
    <message>
        <source>The saved copies of %1 could not be checked.

%2</source>
        <translation>Die gespeicherten Kopien für %1 konnten nicht geprüft werden.

%2</translation>
    </message>
    <message>
        <source>The saved copy of &quot;%1&quot; (%2) on %3 is gone; the entry can only be deleted.</source>
        <translation>Die gespeicherte Kopie von „%1“ (%2) am %3 fehlt; der Eintrag kann nur noch gelöscht werden.</translation>
    </message>
    <message>
        <source>There is no calendar entry &quot;%1&quot; to store.</source>
        <translation>Es gibt keinen Kalendereintrag „%1“ zum Speichern.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no workout or diet file.</source>
        <translation>„%1“ bezeichnet keine Trainings- oder Ernährungsdatei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a workout nor a meal.</source>
        <translation>„%1“ ist weder ein Training noch eine Mahlzeit.</translation>
    </message>
    <message>
        <source>The file of &quot;%1&quot; could not be read.

%2</source>
        <translation>Die Datei von „%1“ konnte nicht gelesen werden.

%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer in %2.</source>
        <translation>„%1“ ist nicht mehr in %2 enthalten.</translation>
    </message>
    <message>
        <source>Workout Sheet</source>
        <translation>Trainingsblatt</translation>
    </message>
    <message>
        <source>Meal Sheet</source>
        <translation>Mahlzeitenblatt</translation>
    </message>
    <message>
        <source>The program could not create the data file.

</source>
        <translation>Das Programm konnte die Datendatei nicht anlegen.

</translation>
    </message>
    <message>
        <source>There was nothing to store as &quot;%1&quot;.</source>
        <translation>Es gab nichts, was als „%1“ gespeichert werden konnte.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2) has no saved copy to paste.</source>
        <translation>„%1“ (%2) hat keine gespeicherte Kopie zum Einfügen.</translation>
    </message>
    <message>
        <source>The saved copies could not be deleted.

</source>
        <translation>Die gespeicherten Kopien konnten nicht gelöscht werden.

</translation>
    </message>
    <message>
        <source>The entry is no longer in the calendar.</source>
        <translation>Der Eintrag ist nicht mehr im Kalender.</translation>
    </message>
    <message>
        <source>The time is not valid.</source>
        <translation>Die Uhrzeit ist ungültig.</translation>
    </message>
    <message>
        <source>The saved copy of &quot;%1&quot; is gone; it cannot be opened.</source>
        <translation>Die gespeicherte Kopie von „%1“ fehlt; sie kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>A reminder is either not set, set or done.</source>
        <translation>Eine Erinnerung ist entweder nicht gesetzt, gesetzt oder erledigt.</translation>
    </message>
    <message>
        <source>A reminder holds at most %1 characters.</source>
        <translation>Eine Erinnerung enthält höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>The calendar of %1 could not be created.

%2</source>
        <translation>Der Kalender für %1 konnte nicht angelegt werden.

%2</translation>
    </message>
</context>
<context>
    <name>CToviCreateProfileWzd</name>
    <message>
        <source>Profile Creation Wizard - Step 1 of 4</source>
        <translation>Assistent zum Anlegen eines Profils - Schritt 1 von 4</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Create your profile in 4 easy steps. Please follow the instructions below. </source>
        <translation>Legen Sie Ihr Profil in 4 einfachen Schritten an. Bitte folgen Sie den Anweisungen unten. </translation>
    </message>
    <message>
        <source>Click &quot;Next &gt;&quot; to proceed.</source>
        <translation>Klicken Sie auf „Weiter &gt;“, um fortzufahren.</translation>
    </message>
    <message>
        <source>Profile Creation Wizard - Step 2 of 4</source>
        <translation>Assistent zum Anlegen eines Profils - Schritt 2 von 4</translation>
    </message>
    <message>
        <source>Profile Information</source>
        <translation>Profilinformationen</translation>
    </message>
    <message>
        <source>Enter your information below (not mandatory).</source>
        <translation>Geben Sie unten Ihre Angaben ein (freiwillig).</translation>
    </message>
    <message>
        <source>Profile Creation Wizard - Step 3 of 4</source>
        <translation>Assistent zum Anlegen eines Profils - Schritt 3 von 4</translation>
    </message>
    <message>
        <source>Profile Statistics</source>
        <translation>Profilstatistik</translation>
    </message>
    <message>
        <source>Enter your current statistics below (not mandatory).</source>
        <translation>Geben Sie unten Ihre aktuellen Statistikwerte ein (freiwillig).</translation>
    </message>
    <message>
        <source>Profile Creation Wizard - Final 4 of 4</source>
        <translation>Assistent zum Anlegen eines Profils - Letzter Schritt 4 von 4</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>If the password contains capital letters, they must be typed the same way every time.</source>
        <translation>Enthält das Kennwort Großbuchstaben, müssen sie jedes Mal genauso eingegeben werden.</translation>
    </message>
    <message>
        <source>Click &quot;Finish&quot; to proceed.</source>
        <translation>Klicken Sie auf „Fertig stellen“, um fortzufahren.</translation>
    </message>
    <message>
        <source>Profile Creation Wizard</source>
        <translation>Assistent zum Anlegen eines Profils</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Weiter &gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Choose a login name :</source>
        <translation>Wählen Sie einen Anmeldenamen:</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Männlich</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Weiblich</translation>
    </message>
    <message>
        <source>First name :</source>
        <translation>Vorname:</translation>
    </message>
    <message>
        <source>Last name :</source>
        <translation>Nachname:</translation>
    </message>
    <message>
        <source>Date of birth :</source>
        <translation>Geburtsdatum:</translation>
    </message>
    <message>
        <source>Gender :</source>
        <translation>Geschlecht:</translation>
    </message>
    <message>
        <source>These values become your first statistics, recorded for today. You can change them later in the statistics sheet of the calendar.</source>
        <translation>Diese Werte werden Ihre ersten Statistikwerte und für heute eingetragen. Sie können sie später im Statistikblatt des Kalenders ändern.</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Weight :</source>
        <translation>Gewicht:</translation>
    </message>
    <message>
        <source>Body fat :</source>
        <translation>Körperfett:</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>Confirm password :</source>
        <translation>Kennwort bestätigen:</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
    <message>
        <source>Please enter a login name</source>
        <translation>Bitte geben Sie einen Anmeldenamen ein</translation>
    </message>
    <message>
        <source>Error accessing the profile data</source>
        <translation>Fehler beim Zugriff auf die Profildaten</translation>
    </message>
    <message>
        <source>the profile already exists!</source>
        <translation>das Profil existiert bereits!</translation>
    </message>
    <message>
        <source>The password field is empty. Please enter a password.</source>
        <translation>Das Kennwortfeld ist leer. Bitte geben Sie ein Kennwort ein.</translation>
    </message>
    <message>
        <source>The passwords you typed do not match. Type the password for your profile in both text boxes</source>
        <translation>Die eingegebenen Kennwörter stimmen nicht überein. Geben Sie das Kennwort für Ihr Profil in beide Textfelder ein</translation>
    </message>
    <message>
        <source>The profile could not be saved.</source>
        <translation>Das Profil konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>CToviDayJournal</name>
    <message>
        <source>The day %1 is not a valid date.</source>
        <translation>Der Tag %1 ist kein gültiges Datum.</translation>
    </message>
</context>
<context>
    <name>CToviDynVarCollection</name>
    <message>
        <source>%1: the size %2 is not a multiple of %3 bytes</source>
        <translation>%1: Die Größe %2 ist kein Vielfaches von %3 Byte</translation>
    </message>
    <message>
        <source>%1: the file holds no definitions</source>
        <translation>%1: Die Datei enthält keine Definitionen</translation>
    </message>
    <message>
        <source>%1: too many definitions</source>
        <translation>%1: zu viele Definitionen</translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1: kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1: cannot be replaced: %2</source>
        <translation>%1: kann nicht ersetzt werden: %2</translation>
    </message>
</context>
<context>
    <name>CToviEditEx</name>
    <message>
        <source>Unacceptable Character</source>
        <translation>Unzulässiges Zeichen</translation>
    </message>
    <message>
        <source>This field cannot contain: %1</source>
        <translation>Dieses Feld darf Folgendes nicht enthalten: %1</translation>
    </message>
</context>
<context>
    <name>CToviExerciseWizard</name>
    <message>
        <source>An item with the name you specified already exists. Specify a different name.</source>
        <translation>Ein Element mit dem angegebenen Namen existiert bereits. Geben Sie einen anderen Namen an.</translation>
    </message>
    <message>
        <source>A unique ID could not be generated.</source>
        <translation>Es konnte keine eindeutige ID erzeugt werden.</translation>
    </message>
    <message>
        <source>No XML data to process.</source>
        <translation>Keine XML-Daten zu verarbeiten.</translation>
    </message>
    <message>
        <source>The &apos;Advanced&apos; option is provided for advanced user only.
This option allows you to create an exercise from XML.

Do you wish to proceed?</source>
        <translation>Die Option &apos;Erweitert&apos; ist nur für erfahrene Benutzer gedacht.
Mit ihr können Sie eine Übung aus XML erstellen.

Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>line %1, char %2: %3</source>
        <translation>Zeile %1, Zeichen %2: %3</translation>
    </message>
    <message>
        <source>Invalid XML (%1).</source>
        <translation>Ungültiges XML (%1).</translation>
    </message>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no &quot;library&quot; element.</source>
        <translation>„%1“ enthält kein Element „library“.</translation>
    </message>
    <message>
        <source>The item could not be saved (%1).</source>
        <translation>Das Element konnte nicht gespeichert werden (%1).</translation>
    </message>
</context>
<context>
    <name>CToviExporter</name>
    <message>
        <source>HTML Files (*.htm)|*.htm|</source>
        <translation>HTML-Dateien (*.htm)|*.htm|</translation>
    </message>
    <message>
        <source>XML Files (*.xml)|*.xml|</source>
        <translation>XML-Dateien (*.xml)|*.xml|</translation>
    </message>
    <message>
        <source>TVP Files (*.tvp)|*.tvp|</source>
        <translation>TVP-Dateien (*.tvp)|*.tvp|</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>CToviFavorites</name>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>The favorites could not be read.

</source>
        <translation>Die Favoriten konnten nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>The favorites could not be read.

&quot;%1&quot; holds no &quot;favorites&quot; element.</source>
        <translation>Die Favoriten konnten nicht gelesen werden.

„%1“ enthält kein Element „favorites“.</translation>
    </message>
    <message>
        <source>The favorites could not be saved.

</source>
        <translation>Die Favoriten konnten nicht gespeichert werden.

</translation>
    </message>
</context>
<context>
    <name>CToviFile</name>
    <message>
        <source>cannot be created</source>
        <translation>kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>cannot be created: not a regular file</source>
        <translation>kann nicht angelegt werden: keine reguläre Datei</translation>
    </message>
    <message>
        <source>cannot be created: in use by another program</source>
        <translation>kann nicht angelegt werden: wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>cannot be emptied</source>
        <translation>kann nicht geleert werden</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>cannot be opened: not a regular file</source>
        <translation>kann nicht geöffnet werden: keine reguläre Datei</translation>
    </message>
    <message>
        <source>cannot be opened: larger than 4 GiB</source>
        <translation>kann nicht geöffnet werden: größer als 4 GiB</translation>
    </message>
    <message>
        <source>cannot be opened: in use by another program</source>
        <translation>kann nicht geöffnet werden: wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>cannot be mapped: the file is not open</source>
        <translation>kann nicht eingeblendet werden: Die Datei ist nicht geöffnet</translation>
    </message>
    <message>
        <source>cannot be mapped: unknown page protection</source>
        <translation>kann nicht eingeblendet werden: unbekannter Seitenschutz</translation>
    </message>
    <message>
        <source>cannot be mapped for writing: the mapping is read-only</source>
        <translation>kann nicht zum Schreiben eingeblendet werden: Die Einblendung ist schreibgeschützt</translation>
    </message>
    <message>
        <source>cannot be mapped: unknown map access</source>
        <translation>kann nicht eingeblendet werden: unbekannte Zugriffsart</translation>
    </message>
    <message>
        <source>cannot be mapped</source>
        <translation>kann nicht eingeblendet werden</translation>
    </message>
    <message>
        <source>cannot be mapped: the file is empty</source>
        <translation>kann nicht eingeblendet werden: Die Datei ist leer</translation>
    </message>
    <message>
        <source>cannot be mapped: the view is larger than the file</source>
        <translation>kann nicht eingeblendet werden: Der Ausschnitt ist größer als die Datei</translation>
    </message>
    <message>
        <source>cannot be extended for the mapping</source>
        <translation>kann für die Einblendung nicht vergrößert werden</translation>
    </message>
    <message>
        <source>The operating system ran out of memory during the operation.</source>
        <translation>Dem Betriebssystem ging während des Vorgangs der Speicher aus.</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>cannot be flushed: the file is not open</source>
        <translation>kann nicht zurückgeschrieben werden: Die Datei ist nicht geöffnet</translation>
    </message>
    <message>
        <source>cannot be flushed: no view is mapped</source>
        <translation>kann nicht zurückgeschrieben werden: Es ist kein Ausschnitt eingeblendet</translation>
    </message>
    <message>
        <source>cannot be flushed</source>
        <translation>kann nicht zurückgeschrieben werden</translation>
    </message>
    <message>
        <source>cannot be deleted: the file is still open</source>
        <translation>kann nicht gelöscht werden: Die Datei ist noch geöffnet</translation>
    </message>
    <message>
        <source>cannot be removed under its final name %1</source>
        <translation>kann unter ihrem endgültigen Namen %1 nicht entfernt werden</translation>
    </message>
    <message>
        <source>cannot be renamed from %1 to %2</source>
        <translation>kann nicht von %1 in %2 umbenannt werden</translation>
    </message>
</context>
<context>
    <name>CToviFileJournal</name>
    <message>
        <source>&quot;%1&quot; could not be read: %2</source>
        <translation>„%1“ konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>CToviFolderSwap</name>
    <message>
        <source>%1/%2 is not a folder.</source>
        <translation>%1/%2 ist kein Ordner.</translation>
    </message>
</context>
<context>
    <name>CToviHeaderBar</name>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CToviItemEditor</name>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation>Möchten Sie „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Your file must contain at least meal.</source>
        <translation>Ihre Datei muss mindestens eine Mahlzeit enthalten.</translation>
    </message>
    <message>
        <source>Your file must contain at least one workout.</source>
        <translation>Ihre Datei muss mindestens ein Training enthalten.</translation>
    </message>
    <message>
        <source>Enter the number of sets you want to perform for &apos;%1&apos;</source>
        <translation>Geben Sie die Anzahl der Sätze ein, die Sie für &apos;%1&apos; ausführen möchten</translation>
    </message>
    <message>
        <source>Indicate the serving amount for &apos;%1&apos;</source>
        <translation>Geben Sie die Portionsmenge für &apos;%1&apos; an</translation>
    </message>
    <message>
        <source>A meal with the name you specified already exists. Specify a different meal name.</source>
        <translation>Eine Mahlzeit mit dem angegebenen Namen existiert bereits. Geben Sie einen anderen Namen für die Mahlzeit an.</translation>
    </message>
    <message>
        <source>A workout with the name you specified already exists. Specify a different workout name.</source>
        <translation>Ein Training mit dem angegebenen Namen existiert bereits. Geben Sie einen anderen Namen für das Training an.</translation>
    </message>
</context>
<context>
    <name>CToviLibrary</name>
    <message>
        <source>Are you sure you want to delete the selected items?</source>
        <translation>Möchten Sie die ausgewählten Elemente wirklich löschen?</translation>
    </message>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no &quot;library&quot; element.</source>
        <translation>„%1“ enthält kein Element „library“.</translation>
    </message>
    <message>
        <source>The library could not be read, so its list is empty. The file is kept as it is.

</source>
        <translation>Die Bibliothek konnte nicht gelesen werden, daher ist ihre Liste leer. Die Datei bleibt unverändert.

</translation>
    </message>
    <message>
        <source>%1 items selected.</source>
        <translation>%1 Elemente ausgewählt.</translation>
    </message>
    <message>
        <source>Food Library</source>
        <translation>Lebensmittelbibliothek</translation>
    </message>
    <message>
        <source>Exercise Library</source>
        <translation>Übungsbibliothek</translation>
    </message>
    <message>
        <source>The library could not be read, so it was not changed. Repair or replace the file, then reload the library.

</source>
        <translation>Die Bibliothek konnte nicht gelesen werden und wurde daher nicht geändert. Reparieren oder ersetzen Sie die Datei und laden Sie die Bibliothek dann neu.

</translation>
    </message>
    <message>
        <source>The library could not be read, so it was not changed.

&quot;%1&quot;

%2</source>
        <translation>Die Bibliothek konnte nicht gelesen werden und wurde daher nicht geändert.

„%1“

%2</translation>
    </message>
    <message>
        <source>The library could not be read, so it was not changed.

&quot;%1&quot; holds no &quot;library&quot; element.</source>
        <translation>Die Bibliothek konnte nicht gelesen werden und wurde daher nicht geändert.

„%1“ enthält kein Element „library“.</translation>
    </message>
    <message>
        <source>The library could not be saved.

</source>
        <translation>Die Bibliothek konnte nicht gespeichert werden.

</translation>
    </message>
    <message>
        <source>A food item with the name you specified already exists. Specify a different name.</source>
        <translation>Ein Lebensmittel mit dem angegebenen Namen existiert bereits. Geben Sie einen anderen Namen an.</translation>
    </message>
    <message>
        <source>The reference amount must be greater than 0.</source>
        <translation>Die Bezugsmenge muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>Enter the unit of the reference amount, for example g or ml.</source>
        <translation>Geben Sie die Einheit der Bezugsmenge ein, zum Beispiel g oder ml.</translation>
    </message>
    <message>
        <source>The nutrient values cannot be negative.</source>
        <translation>Die Nährwerte dürfen nicht negativ sein.</translation>
    </message>
    <message>
        <source>Foods belong to the Diet Planner&apos;s library.</source>
        <translation>Lebensmittel gehören in die Bibliothek des Ernährungsplaners.</translation>
    </message>
    <message>
        <source>The food could not be written.

</source>
        <translation>Das Lebensmittel konnte nicht geschrieben werden.

</translation>
    </message>
    <message>
        <source>Drag and drop the selected items from the Library to any meal of your diet file</source>
        <translation>Ziehen Sie die ausgewählten Elemente aus der Bibliothek in eine beliebige Mahlzeit Ihrer Ernährungsdatei</translation>
    </message>
    <message>
        <source>Drag and drop the selected items from the Library to any workout of your workout file</source>
        <translation>Ziehen Sie die ausgewählten Elemente aus der Bibliothek in ein beliebiges Training Ihrer Trainingsdatei</translation>
    </message>
</context>
<context>
    <name>CToviListCtrl</name>
    <message numerus="yes">
        <source>%n more...</source>
        <translation>
            <numerusform>%n weiterer...</numerusform>
            <numerusform>%n weitere...</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CToviModuleData</name>
    <message>
        <source>A folder with the name you specified already exists. Specify a different folder name.</source>
        <translation>Ein Ordner mit dem angegebenen Namen existiert bereits. Geben Sie einen anderen Ordnernamen an.</translation>
    </message>
    <message>
        <source>You must create a folder prior to using this option.</source>
        <translation>Sie müssen einen Ordner anlegen, bevor Sie diese Option verwenden können.</translation>
    </message>
    <message>
        <source>The program failed to load the item data.</source>
        <translation>Das Programm konnte die Daten des Elements nicht laden.</translation>
    </message>
    <message>
        <source>This item is not a template.</source>
        <translation>Dieses Element ist keine Vorlage.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no &quot;%2&quot; element.</source>
        <translation>„%1“ enthält kein Element „%2“.</translation>
    </message>
    <message>
        <source>The data folder could not be found.</source>
        <translation>Der Datenordner wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no identifier of an item file.</source>
        <translation>„%1“ ist keine Kennung einer Elementdatei.</translation>
    </message>
    <message>
        <source>The file could not be saved.

</source>
        <translation>Die Datei konnte nicht gespeichert werden.

</translation>
    </message>
    <message>
        <source>The file could not be saved.

The document holds no &quot;item&quot; element.</source>
        <translation>Die Datei konnte nicht gespeichert werden.

Das Dokument enthält kein Element „item“.</translation>
    </message>
    <message>
        <source>The document holds no &quot;item&quot; element.</source>
        <translation>Das Dokument enthält kein Element „item“.</translation>
    </message>
    <message>
        <source>The file could not be saved.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The folders could not be saved.</source>
        <translation>Die Ordner konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The favorites of the deleted files were kept: %1</source>
        <translation>Die Favoriten der gelöschten Dateien wurden beibehalten: %1</translation>
    </message>
    <message>
        <source>The folders could not be read.

</source>
        <translation>Die Ordner konnten nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>The folders could not be saved.

</source>
        <translation>Die Ordner konnten nicht gespeichert werden.

</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Der Ordner „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>Personal Folders</source>
        <translation>Persönliche Ordner</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>A folder without a name was left out.</source>
        <translation>Ein Ordner ohne Namen wurde ausgelassen.</translation>
    </message>
    <message>
        <source>

Every file is shown in the inbox.</source>
        <translation>

Alle Dateien werden im Posteingang angezeigt.</translation>
    </message>
    <message>
        <source>The name field is empty. Please enter a name.</source>
        <translation>Das Feld „Name“ ist leer. Bitte geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>A name cannot contain any of these characters:
</source>
        <translation>Ein Name darf keines dieser Zeichen enthalten:
</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?

If this item is in use in any part of the calendar, its references will be deleted.</source>
        <translation>Möchten Sie „%1“ wirklich löschen?

Wenn dieses Element irgendwo im Kalender verwendet wird, werden die Verweise darauf gelöscht.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 and all its content?</source>
        <translation>Möchten Sie %1 und den gesamten Inhalt wirklich löschen?</translation>
    </message>
    <message>
        <source>The calendar entry &quot;%1&quot; could not be found.</source>
        <translation>Der Kalendereintrag „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The calendar entry holds no &quot;item&quot; element.</source>
        <translation>Der Kalendereintrag enthält kein Element „item“.</translation>
    </message>
    <message>
        <source>The calendar entry was not saved: the document is no item document.

</source>
        <translation>Der Kalendereintrag wurde nicht gespeichert: Das Dokument ist kein Elementdokument.

</translation>
    </message>
    <message>
        <source>The calendar entry &quot;%1&quot; no longer exists, so it could not be saved.</source>
        <translation>Der Kalendereintrag „%1“ existiert nicht mehr und konnte daher nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>diet files</source>
        <translation>Ernährungsdateien</translation>
    </message>
    <message>
        <source>workout files</source>
        <translation>Trainingsdateien</translation>
    </message>
    <message>
        <source>The list of %1 could not be read.

%2</source>
        <translation>Die Liste der %1 konnte nicht gelesen werden.

%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in the list of %2.</source>
        <translation>„%1“ ist nicht in der Liste der %2 enthalten.</translation>
    </message>
    <message>
        <source>The list of %1 could not be saved.</source>
        <translation>Die Liste der %1 konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>%1 entries of the list of %2 have no identifier or no type and were left out.</source>
        <translation>%1 Einträge der Liste der %2 haben keine Kennung oder keinen Typ und wurden ausgelassen.</translation>
    </message>
</context>
<context>
    <name>CToviPathBuilder</name>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>This is not a file.</source>
        <translation>Das ist keine Datei.</translation>
    </message>
</context>
<context>
    <name>CToviProfileCollection</name>
    <message>
        <source>%1: the size %2 is not a multiple of %3 bytes</source>
        <translation>%1: Die Größe %2 ist kein Vielfaches von %3 Byte</translation>
    </message>
    <message>
        <source>%1: the file holds no profiles</source>
        <translation>%1: Die Datei enthält keine Profile</translation>
    </message>
    <message>
        <source>the login name is empty</source>
        <translation>der Anmeldename ist leer</translation>
    </message>
    <message>
        <source>a profile named %1 exists already</source>
        <translation>ein Profil namens %1 existiert bereits</translation>
    </message>
    <message>
        <source>the files of profile %1 could not be created: %2</source>
        <translation>die Dateien des Profils %1 konnten nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>there is no profile named %1</source>
        <translation>es gibt kein Profil namens %1</translation>
    </message>
    <message>
        <source>%1: no profile left, file removed</source>
        <translation>%1: kein Profil mehr vorhanden, Datei entfernt</translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1: kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1: cannot be replaced: %2</source>
        <translation>%1: kann nicht ersetzt werden: %2</translation>
    </message>
</context>
<context>
    <name>CToviProfileDlg</name>
    <message>
        <source>Profile Information</source>
        <translation>Profilinformationen</translation>
    </message>
    <message>
        <source>Create Profile</source>
        <translation>Profil anlegen</translation>
    </message>
    <message>
        <source>&lt;Enter Login Name Here&gt;</source>
        <translation>&lt;Anmeldenamen hier eingeben&gt;</translation>
    </message>
    <message>
        <source>&lt;Enter Your First Name Here&gt;</source>
        <translation>&lt;Vornamen hier eingeben&gt;</translation>
    </message>
    <message>
        <source>&lt;Enter Your Last Name Here&gt;</source>
        <translation>&lt;Nachnamen hier eingeben&gt;</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Männlich</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Weiblich</translation>
    </message>
    <message>
        <source>To change your password click on the &apos;Change Password&apos; link on your home page.</source>
        <translation>Um Ihr Kennwort zu ändern, klicken Sie auf Ihrer Startseite auf den Link &apos;Kennwort ändern&apos;.</translation>
    </message>
    <message>
        <source>Login name :</source>
        <translation>Anmeldename:</translation>
    </message>
    <message>
        <source>First name :</source>
        <translation>Vorname:</translation>
    </message>
    <message>
        <source>Last name :</source>
        <translation>Nachname:</translation>
    </message>
    <message>
        <source>Date of birth :</source>
        <translation>Geburtsdatum:</translation>
    </message>
    <message>
        <source>Gender :</source>
        <translation>Geschlecht:</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>Confirm password :</source>
        <translation>Kennwort bestätigen:</translation>
    </message>
    <message>
        <source>The Login name field is empty. Please enter a login name.</source>
        <translation>Das Feld „Anmeldename“ ist leer. Bitte geben Sie einen Anmeldenamen ein.</translation>
    </message>
    <message>
        <source>The profile data could not be read.</source>
        <translation>Die Profildaten konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>A profile with the name you specified already exists. Specify a different profile name.</source>
        <translation>Ein Profil mit dem angegebenen Namen existiert bereits. Geben Sie einen anderen Profilnamen an.</translation>
    </message>
    <message>
        <source>The password field is empty. Please enter a password.</source>
        <translation>Das Kennwortfeld ist leer. Bitte geben Sie ein Kennwort ein.</translation>
    </message>
    <message>
        <source>The passwords you typed do not match. Type the password for your profile in both text boxes.</source>
        <translation>Die eingegebenen Kennwörter stimmen nicht überein. Geben Sie das Kennwort für Ihr Profil in beide Textfelder ein.</translation>
    </message>
    <message>
        <source>The profile could not be saved.</source>
        <translation>Das Profil konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Your profile has been successfully created.</source>
        <translation>Ihr Profil wurde erfolgreich angelegt.</translation>
    </message>
</context>
<context>
    <name>CToviProfileOptions</name>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Workout Builder</source>
        <translation>Trainingsplaner</translation>
    </message>
    <message>
        <source>Statistic Reports</source>
        <translation>Statistikberichte</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
</context>
<context>
    <name>CToviProfilesManager</name>
    <message>
        <source>There is no profile &apos;%1&apos;.</source>
        <translation>Es gibt kein Profil &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>%1 could not be moved to the trash.</source>
        <translation>%1 konnte nicht in den Papierkorb verschoben werden.</translation>
    </message>
</context>
<context>
    <name>CToviPropCtrl</name>
    <message>
        <source>This value cannot be changed.</source>
        <translation>Dieser Wert kann nicht geändert werden.</translation>
    </message>
</context>
<context>
    <name>CToviPropDelegate</name>
    <message>
        <source>This value cannot be changed.</source>
        <translation>Dieser Wert kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>Value Not Accepted</source>
        <translation>Wert nicht angenommen</translation>
    </message>
</context>
<context>
    <name>CToviPropModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>This value holds control characters that cannot be stored. Remove them.</source>
        <translation>Dieser Wert enthält Steuerzeichen, die nicht gespeichert werden können. Entfernen Sie sie.</translation>
    </message>
    <message>
        <source>A cell cannot contain the characters &quot;[&quot;, &quot;]&quot; or &quot;|&quot;.</source>
        <translation>Eine Zelle darf die Zeichen „[“, „]“ und „|“ nicht enthalten.</translation>
    </message>
    <message>
        <source>A value cannot contain the character &quot;|&quot;.</source>
        <translation>Ein Wert darf das Zeichen „|“ nicht enthalten.</translation>
    </message>
    <message>
        <source>Enter a number.</source>
        <translation>Geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>This value cannot be changed.</source>
        <translation>Dieser Wert kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>A grid row is changed cell by cell.</source>
        <translation>Eine Tabellenzeile wird Zelle für Zelle geändert.</translation>
    </message>
    <message>
        <source>Choose a day of the calendar.</source>
        <translation>Wählen Sie einen Tag im Kalender.</translation>
    </message>
    <message>
        <source>Choose one of the offered values.</source>
        <translation>Wählen Sie einen der angebotenen Werte.</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translation>Satz %1</translation>
    </message>
</context>
<context>
    <name>CToviPropTimeEditor</name>
    <message>
        <source>Enter the duration as hh:mm:ss: hours from 00 to 99, minutes and seconds from 00 to 59.</source>
        <translation>Geben Sie die Dauer als hh:mm:ss ein: Stunden von 00 bis 99, Minuten und Sekunden von 00 bis 59.</translation>
    </message>
</context>
<context>
    <name>CToviRangeCopier</name>
    <message>
        <source>the file ended early</source>
        <translation>die Datei endet vorzeitig</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
<context>
    <name>CToviReportDefinitions</name>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>The program could not load report data.

</source>
        <translation>Das Programm konnte die Berichtsdaten nicht laden.

</translation>
    </message>
    <message>
        <source>The program could not load report data.

&quot;%1&quot; holds no &quot;charts&quot; element.</source>
        <translation>Das Programm konnte die Berichtsdaten nicht laden.

„%1“ enthält kein Element „charts“.</translation>
    </message>
    <message>
        <source>The report data could not be saved.

</source>
        <translation>Die Berichtsdaten konnten nicht gespeichert werden.

</translation>
    </message>
    <message>
        <source>The report data could not be changed.

</source>
        <translation>Die Berichtsdaten konnten nicht geändert werden.

</translation>
    </message>
    <message>
        <source>The report could not be found.</source>
        <translation>Der Bericht wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The name field is empty. Please enter a name.</source>
        <translation>Das Feld „Name“ ist leer. Bitte geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>The report&apos;s dates are not valid: the From date must be a date on or before the To date.</source>
        <translation>Die Daten des Berichts sind ungültig: Das Von-Datum muss am oder vor dem Bis-Datum liegen.</translation>
    </message>
</context>
<context>
    <name>CToviReportGenerator</name>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>The statistics could not be read.

</source>
        <translation>Die Statistik konnte nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>The report &quot;%1&quot; has no valid range: its From date must be a date on or before its To date.</source>
        <translation>Der Bericht „%1“ hat keinen gültigen Zeitraum: Sein Von-Datum muss am oder vor seinem Bis-Datum liegen.</translation>
    </message>
    <message>
        <source>Profile Statistics</source>
        <translation>Profilstatistik</translation>
    </message>
    <message>
        <source>Latest entries from %1 to %2</source>
        <translation>Neueste Einträge vom %1 bis %2</translation>
    </message>
    <message>
        <source>My Latest Body Statistics</source>
        <translation>Meine neuesten Körperwerte</translation>
    </message>
    <message>
        <source>My Latest Exercise Statistics</source>
        <translation>Meine neuesten Übungswerte</translation>
    </message>
</context>
<context>
    <name>CToviSecureEdit</name>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
</context>
<context>
    <name>CToviSelectProfileDlg</name>
    <message>
        <source>Select your profile</source>
        <translation>Wählen Sie Ihr Profil</translation>
    </message>
    <message>
        <source>Profile Selection</source>
        <translation>Profilauswahl</translation>
    </message>
    <message>
        <source>Profile Name :</source>
        <translation>Profilname:</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please select a profile.</source>
        <translation>Bitte wählen Sie ein Profil.</translation>
    </message>
    <message>
        <source>The password field is empty. Please enter a password.</source>
        <translation>Das Kennwortfeld ist leer. Bitte geben Sie ein Kennwort ein.</translation>
    </message>
    <message>
        <source>The profile could not be found.</source>
        <translation>Das Profil wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The password you typed is incorrect.</source>
        <translation>Das eingegebene Kennwort ist falsch.</translation>
    </message>
</context>
<context>
    <name>CToviSetPasswordDlg</name>
    <message>
        <source>Current password :</source>
        <translation>Aktuelles Kennwort:</translation>
    </message>
    <message>
        <source>New password :</source>
        <translation>Neues Kennwort:</translation>
    </message>
    <message>
        <source>Confirm new password :</source>
        <translation>Neues Kennwort bestätigen:</translation>
    </message>
    <message>
        <source>The password field is empty. Please enter a password.</source>
        <translation>Das Kennwortfeld ist leer. Bitte geben Sie ein Kennwort ein.</translation>
    </message>
    <message>
        <source>The password you typed is incorrect.</source>
        <translation>Das eingegebene Kennwort ist falsch.</translation>
    </message>
    <message>
        <source>The passwords you typed do not match. Type the password for your profile in both text boxes.</source>
        <translation>Die eingegebenen Kennwörter stimmen nicht überein. Geben Sie das Kennwort für Ihr Profil in beide Textfelder ein.</translation>
    </message>
    <message>
        <source>The profile could not be saved.</source>
        <translation>Das Profil konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Your password has been successfully updated.</source>
        <translation>Ihr Kennwort wurde erfolgreich geändert.</translation>
    </message>
</context>
<context>
    <name>CToviStatsCatalog</name>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>The templates could not be read.

</source>
        <translation>Die Vorlagen konnten nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>The exercise &quot;%1&quot; is not in the library.</source>
        <translation>Die Übung „%1“ ist nicht in der Bibliothek.</translation>
    </message>
</context>
<context>
    <name>CToviStatsCsv</name>
    <message>
        <source>unknown name</source>
        <translation>unbekannter Name</translation>
    </message>
    <message>
        <source>bad number</source>
        <translation>ungültige Zahl</translation>
    </message>
    <message>
        <source>bad date</source>
        <translation>ungültiges Datum</translation>
    </message>
    <message>
        <source>unknown unit</source>
        <translation>unbekannte Einheit</translation>
    </message>
    <message>
        <source>duplicate</source>
        <translation>doppelt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to import: a statistics file may hold at most %2 MB.</source>
        <translation>„%1“ ist zu groß zum Importieren: Eine Statistikdatei darf höchstens %2 MB groß sein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read.

%2</source>
        <translation>„%1“ konnte nicht gelesen werden.

%2</translation>
    </message>
    <message>
        <source>The file is too large to import: a statistics file may hold at most %1 MB.</source>
        <translation>Die Datei ist zu groß zum Importieren: Eine Statistikdatei darf höchstens %1 MB groß sein.</translation>
    </message>
    <message>
        <source>The file is empty: there are no statistics to import.</source>
        <translation>Die Datei ist leer: Es gibt keine Statistikwerte zu importieren.</translation>
    </message>
    <message>
        <source>The file is not a CSV file: it holds binary data. Export the statistics as CSV (text separated by commas) and import that file.</source>
        <translation>Die Datei ist keine CSV-Datei: Sie enthält Binärdaten. Exportieren Sie die Statistik als CSV (durch Kommas getrennter Text) und importieren Sie diese Datei.</translation>
    </message>
    <message>
        <source>The file could not be read: out of memory.</source>
        <translation>Die Datei konnte nicht gelesen werden: Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>Die Datei konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The file is too large to import: a statistics file may hold at most %1 rows.</source>
        <translation>Die Datei ist zu groß zum Importieren: Eine Statistikdatei darf höchstens %1 Zeilen enthalten.</translation>
    </message>
    <message>
        <source>The file is not a CSV file: its first row names no columns separated by commas, semicolons or tabs.</source>
        <translation>Die Datei ist keine CSV-Datei: Ihre erste Zeile nennt keine durch Kommas, Semikolons oder Tabulatoren getrennten Spalten.</translation>
    </message>
    <message>
        <source>The file has no date column: its first row must name the columns, one of them &quot;Date&quot;.</source>
        <translation>Die Datei hat keine Datumsspalte: Ihre erste Zeile muss die Spalten nennen, eine davon „Date“.</translation>
    </message>
    <message>
        <source>The file is too large to import: a statistics file may hold at most %1 values.</source>
        <translation>Die Datei ist zu groß zum Importieren: Eine Statistikdatei darf höchstens %1 Werte enthalten.</translation>
    </message>
    <message>
        <source>The statistics could not be read.

</source>
        <translation>Die Statistik konnte nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>The statistics could not be imported; nothing was stored.

</source>
        <translation>Die Statistik konnte nicht importiert werden; es wurde nichts gespeichert.

</translation>
    </message>
    <message>
        <source>%1 values were imported, but the calendar could not show the days that have statistics.

%2</source>
        <translation>%1 Werte wurden importiert, aber der Kalender konnte die Tage mit Statistikwerten nicht kennzeichnen.

%2</translation>
    </message>
    <message>
        <source>The statistics could not be written to &quot;%1&quot;.

%2</source>
        <translation>Die Statistik konnte nicht nach „%1“ geschrieben werden.

%2</translation>
    </message>
</context>
<context>
    <name>CToviStatsSheet</name>
    <message>
        <source>Exercise Statistics</source>
        <translation>Übungsstatistik</translation>
    </message>
    <message>
        <source>Body Statistics</source>
        <translation>Körperstatistik</translation>
    </message>
    <message>
        <source>The statistics could not be read.

</source>
        <translation>Die Statistik konnte nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; on %2 is no number (%3); it is not shown and is kept as it is.</source>
        <translation>Der Wert von „%1“ am %2 ist keine Zahl (%3); er wird nicht angezeigt und bleibt unverändert.</translation>
    </message>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>The sheet has no day.</source>
        <translation>Das Blatt hat keinen Tag.</translation>
    </message>
    <message>
        <source>The statistics of the day could not be read, so they cannot be replaced. Close the sheet and open it again.</source>
        <translation>Die Statistikwerte des Tages konnten nicht gelesen werden und können daher nicht ersetzt werden. Schließen Sie das Blatt und öffnen Sie es erneut.</translation>
    </message>
    <message>
        <source>The statistics could not be saved.

</source>
        <translation>Die Statistik konnte nicht gespeichert werden.

</translation>
    </message>
    <message>
        <source>The calendar could not mark the day.

</source>
        <translation>Der Kalender konnte den Tag nicht kennzeichnen.

</translation>
    </message>
    <message>
        <source>All fields are already included.</source>
        <translation>Alle Felder sind bereits enthalten.</translation>
    </message>
</context>
<context>
    <name>CToviTemplates</name>
    <message>
        <source>The name field is empty. Please enter a name.</source>
        <translation>Das Feld „Name“ ist leer. Bitte geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>The template could not be generated.</source>
        <translation>Die Vorlage konnte nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>All fields are already included.</source>
        <translation>Alle Felder sind bereits enthalten.</translation>
    </message>
    <message>
        <source>Nobody is logged in.</source>
        <translation>Niemand ist angemeldet.</translation>
    </message>
    <message>
        <source>The templates file holds no &quot;templates&quot; element.</source>
        <translation>Die Vorlagendatei enthält kein Element „templates“.</translation>
    </message>
    <message>
        <source>The templates file holds no %1 template.</source>
        <translation>Die Vorlagendatei enthält keine Vorlage „%1“.</translation>
    </message>
    <message>
        <source>The templates could not be read.

</source>
        <translation>Die Vorlagen konnten nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>1 Meal</source>
        <translation>1 Mahlzeit</translation>
    </message>
    <message>
        <source>1 Workout</source>
        <translation>1 Training</translation>
    </message>
    <message>
        <source>%1 Meals</source>
        <translation>%1 Mahlzeiten</translation>
    </message>
    <message>
        <source>%1 Workouts</source>
        <translation>%1 Trainings</translation>
    </message>
    <message>
        <source>Meal %1</source>
        <translation>Mahlzeit %1</translation>
    </message>
    <message>
        <source>Workout %1</source>
        <translation>Training %1</translation>
    </message>
</context>
<context>
    <name>CToviTools</name>
    <message>
        <source>unknown exception</source>
        <translation>unbekannte Ausnahme</translation>
    </message>
</context>
<context>
    <name>CToviTransferFile</name>
    <message>
        <source>

The document is empty or too large.</source>
        <translation>

Das Dokument ist leer oder zu groß.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>The file is too large.</source>
        <translation>Die Datei ist zu groß.</translation>
    </message>
    <message>
        <source>The data could not be imported.</source>
        <translation>Die Daten konnten nicht importiert werden.</translation>
    </message>
    <message>
        <source>The file could not be opened.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The program could not load the file.</source>
        <translation>Das Programm konnte die Datei nicht laden.</translation>
    </message>
    <message>
        <source>The template could not be imported.</source>
        <translation>Die Vorlage konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>The template has been successfully imported.</source>
        <translation>Die Vorlage wurde erfolgreich importiert.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has been imported successfully in your %2 files [inbox] folder</source>
        <translation>&apos;%1&apos; wurde erfolgreich in den Ordner [inbox] Ihrer %2-Dateien importiert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has been imported successfully in your %2 Files [inbox] folder</source>
        <translation>&apos;%1&apos; wurde erfolgreich in den Ordner [inbox] Ihrer %2-Dateien importiert</translation>
    </message>
</context>
<context>
    <name>CToviUpdateCheck</name>
    <message>
        <source>
Do you want to go to Zelmora download center?</source>
        <translation>
Möchten Sie das Zelmora-Downloadcenter aufrufen?</translation>
    </message>
    <message>
        <source>Error - The program cannot connect to server.</source>
        <translation>Fehler - Das Programm kann keine Verbindung zum Server herstellen.</translation>
    </message>
    <message>
        <source>Error - The program cannot send request.</source>
        <translation>Fehler - Das Programm kann die Anfrage nicht senden.</translation>
    </message>
    <message>
        <source>Error - The program cannot download data.</source>
        <translation>Fehler - Das Programm kann keine Daten herunterladen.</translation>
    </message>
    <message>
        <source>Error - The program cannot find data.</source>
        <translation>Fehler - Das Programm findet keine Daten.</translation>
    </message>
    <message>
        <source>There is no update available for Toviplan %1 at this time.</source>
        <translation>Für Toviplan %1 ist derzeit keine Aktualisierung verfügbar.</translation>
    </message>
    <message>
        <source>Toviplan %1 %2 is available.
This version may contain important improvements and stability fixes.
To take advantage of these improvements, users are strongly recommended to upgrade.

Do you want to go to Zelmora download center to get the new version?</source>
        <translation>Toviplan %1 %2 ist verfügbar.
Diese Version kann wichtige Verbesserungen und Stabilitätskorrekturen enthalten.
Um von diesen Verbesserungen zu profitieren, wird eine Aktualisierung dringend empfohlen.

Möchten Sie das Zelmora-Downloadcenter aufrufen, um die neue Version zu erhalten?</translation>
    </message>
    <message>
        <source>Resource Center</source>
        <translation>Ressourcencenter</translation>
    </message>
    <message>
        <source>Error - Cannot connect to server, check your internet connection.</source>
        <translation>Fehler - Keine Verbindung zum Server möglich, prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>Error - Cannot send request, check your internet connection.</source>
        <translation>Fehler - Die Anfrage kann nicht gesendet werden, prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>Error - Cannot download data, check your internet connection.</source>
        <translation>Fehler - Die Daten können nicht heruntergeladen werden, prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>Error - The data downloaded is not a valid XML document.</source>
        <translation>Fehler - Die heruntergeladenen Daten sind kein gültiges XML-Dokument.</translation>
    </message>
</context>
<context>
    <name>CToviXmlProc</name>
    <message>
        <source>The style sheet &quot;%1&quot; could not be found.</source>
        <translation>Das Stylesheet „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The style sheet &quot;%1&quot; could not be read.</source>
        <translation>Das Stylesheet „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>The transformation failed.</source>
        <translation>Die Transformation ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The transformation output could not be written.</source>
        <translation>Das Ergebnis der Transformation konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The schema &quot;%1&quot; that the document names is not one of the program&apos;s schemas.</source>
        <translation>Das im Dokument genannte Schema „%1“ gehört nicht zu den Schemas des Programms.</translation>
    </message>
    <message>
        <source>There is no document to check.</source>
        <translation>Es gibt kein Dokument zu prüfen.</translation>
    </message>
    <message>
        <source>The schema &quot;%1&quot; could not be read: %2</source>
        <translation>Das Schema „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>The document is not valid.</source>
        <translation>Das Dokument ist ungültig.</translation>
    </message>
</context>
<context>
    <name>toviAlbumPages</name>
    <message>
        <source>Add Picture</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Start Slide Show</source>
        <translation>Diashow starten</translation>
    </message>
    <message>
        <source>Compare Pictures</source>
        <translation>Bilder vergleichen</translation>
    </message>
    <message>
        <source>Delete Album</source>
        <translation>Album löschen</translation>
    </message>
    <message>
        <source>Album Properties</source>
        <translation>Albumeigenschaften</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No Album selected</source>
        <translation>Kein Album ausgewählt</translation>
    </message>
    <message>
        <source>Select an album in the &lt;b&gt;Albums List&lt;/b&gt; or &lt;a href=&apos;app:new&apos;&gt;click here&lt;/a&gt; to create a new album.</source>
        <translation>Wählen Sie ein Album in der &lt;b&gt;Albenliste&lt;/b&gt; oder &lt;a href=&apos;app:new&apos;&gt;klicken Sie hier&lt;/a&gt;, um ein neues Album anzulegen.</translation>
    </message>
    <message>
        <source>Contains %1 images</source>
        <translation>Enthält %1 Bilder</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Back to Album</source>
        <translation>Zurück zum Album</translation>
    </message>
    <message>
        <source>Send Picture by Email</source>
        <translation>Bild per E-Mail senden</translation>
    </message>
    <message>
        <source>Copy Picture To</source>
        <translation>Bild kopieren nach</translation>
    </message>
    <message>
        <source>Print Picture</source>
        <translation>Bild drucken</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Delete Picture</source>
        <translation>Bild löschen</translation>
    </message>
    <message>
        <source>%1 - Slide Show </source>
        <translation>%1 - Diashow </translation>
    </message>
    <message>
        <source>Image &lt;span id=&apos;slidenum&apos;&gt;&lt;/span&gt; / %1</source>
        <translation>Bild &lt;span id=&apos;slidenum&apos;&gt;&lt;/span&gt; / %1</translation>
    </message>
    <message>
        <source>Stop Slide Show</source>
        <translation>Diashow beenden</translation>
    </message>
    <message>
        <source>Same day</source>
        <translation>Gleicher Tag</translation>
    </message>
    <message>
        <source>1 day between them</source>
        <translation>1 Tag dazwischen</translation>
    </message>
    <message>
        <source>%1 days between them</source>
        <translation>%1 Tage dazwischen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>%1 - Compare Pictures</source>
        <translation>%1 - Bilder vergleichen</translation>
    </message>
</context>
<context>
    <name>toviCalendarExport</name>
    <message>
        <source>The entry &quot;%1&quot; has no valid day.</source>
        <translation>Der Eintrag „%1“ hat keinen gültigen Tag.</translation>
    </message>
    <message>
        <source>The reminder &quot;%1&quot; has no valid day.</source>
        <translation>Die Erinnerung „%1“ hat keinen gültigen Tag.</translation>
    </message>
    <message>
        <source>The calendar could not be written as text: %1</source>
        <translation>Der Kalender konnte nicht als Text geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The calendar could not be saved as &quot;%1&quot;: %2</source>
        <translation>Der Kalender konnte nicht als „%1“ gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>toviCalendarPage</name>
    <message>
        <source>Mark As Not Done</source>
        <translation>Als nicht erledigt markieren</translation>
    </message>
    <message>
        <source>Mark As Done</source>
        <translation>Als erledigt markieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Add Reminder</source>
        <translation>Erinnerung hinzufügen</translation>
    </message>
    <message>
        <source>Mark as incomplete</source>
        <translation>Als unvollständig markieren</translation>
    </message>
    <message>
        <source>Mark as complete</source>
        <translation>Als vollständig markieren</translation>
    </message>
    <message>
        <source>Modify Event Time</source>
        <translation>Uhrzeit des Termins ändern</translation>
    </message>
    <message>
        <source>Open Event Sheet</source>
        <translation>Terminblatt öffnen</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>Termin löschen</translation>
    </message>
    <message>
        <source>[DELETED]</source>
        <translation>[GELÖSCHT]</translation>
    </message>
    <message>
        <source>Add Workouts</source>
        <translation>Trainings hinzufügen</translation>
    </message>
    <message>
        <source>Add Meals</source>
        <translation>Mahlzeiten hinzufügen</translation>
    </message>
    <message>
        <source>Statistics Sheet</source>
        <translation>Statistikblatt</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Add Journal Note</source>
        <translation>Tagebucheintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit Journal</source>
        <translation>Tagebuch bearbeiten</translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Kein Element ausgewählt</translation>
    </message>
    <message>
        <source>%1 Days selected</source>
        <translation>%1 Tage ausgewählt</translation>
    </message>
</context>
<context>
    <name>toviXml</name>
    <message>
        <source>Access to &quot;%1&quot; is not allowed.</source>
        <translation>Der Zugriff auf „%1“ ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>The document is too large.</source>
        <translation>Das Dokument ist zu groß.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>The document could not be parsed.</source>
        <translation>Das Dokument konnte nicht analysiert werden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be read: %2</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 (line %2, column %3)</source>
        <translation>%1 (Zeile %2, Spalte %3)</translation>
    </message>
    <message>
        <source>Document type declarations (&lt;!DOCTYPE&gt;) are not accepted.</source>
        <translation>Dokumenttypdeklarationen (&lt;!DOCTYPE&gt;) werden nicht akzeptiert.</translation>
    </message>
</context>
</TS>
