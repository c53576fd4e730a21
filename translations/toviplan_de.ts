<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BodyMassDialog</name>
    <message>
        <source>BMI &amp; Body Fat</source>
        <translation>BMI &amp; Körperfett</translation>
    </message>
    <message>
        <source>kg, cm</source>
        <translation>kg, cm</translation>
    </message>
    <message>
        <source>lb, in</source>
        <translation>lb, in</translation>
    </message>
    <message>
        <source>Units:</source>
        <translation>Einheiten:</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Gewicht:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>BMI:</source>
        <translation>BMI:</translation>
    </message>
    <message>
        <source>Body fat (U.S. Navy)</source>
        <translation>Körperfett (U.S. Navy)</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Mann</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Frau</translation>
    </message>
    <message>
        <source>Sex:</source>
        <translation>Geschlecht:</translation>
    </message>
    <message>
        <source>Neck:</source>
        <translation>Hals:</translation>
    </message>
    <message>
        <source>Waist (at the navel):</source>
        <translation>Taille (auf Nabelhöhe):</translation>
    </message>
    <message>
        <source>Hips (women):</source>
        <translation>Hüfte (Frauen):</translation>
    </message>
    <message>
        <source>Estimate:</source>
        <translation>Schätzung:</translation>
    </message>
    <message>
        <source>Enter a weight and a height above zero.</source>
        <translation>Geben Sie ein Gewicht und eine Größe über null ein.</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Welcome to Toviplan!</source>
        <translation>Willkommen bei Toviplan!</translation>
    </message>
    <message>
        <source>Not logged in.</source>
        <translation>Nicht angemeldet.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Check out your options today...</source>
        <translation>Sehen Sie sich Ihre heutigen Möglichkeiten an...</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Schedule, record and keep track of your activity...</source>
        <translation>Planen, erfassen und verfolgen Sie Ihre Aktivitäten...</translation>
    </message>
    <message>
        <source>Workout Builder</source>
        <translation>Trainingsplaner</translation>
    </message>
    <message>
        <source>Create and manage your workout routines...</source>
        <translation>Erstellen und verwalten Sie Ihre Trainingsabläufe...</translation>
    </message>
    <message>
        <source>Diet Planner</source>
        <translation>Ernährungsplaner</translation>
    </message>
    <message>
        <source>Create and manage your diet plans...</source>
        <translation>Erstellen und verwalten Sie Ihre Ernährungspläne...</translation>
    </message>
    <message>
        <source>Photo Albums</source>
        <translation>Fotoalben</translation>
    </message>
    <message>
        <source>Store and view your photos...</source>
        <translation>Speichern und betrachten Sie Ihre Fotos...</translation>
    </message>
    <message>
        <source>Statistic Reports</source>
        <translation>Statistikberichte</translation>
    </message>
    <message>
        <source>View and analyse your statistics...</source>
        <translation>Betrachten und analysieren Sie Ihre Statistiken...</translation>
    </message>
    <message>
        <source>Toviplan Guides</source>
        <translation>Toviplan-Ratgeber</translation>
    </message>
    <message>
        <source>Guides, tips and downloads on the Zelmora web site...</source>
        <translation>Ratgeber, Tipps und Downloads auf der Zelmora-Website...</translation>
    </message>
    <message>
        <source>Version %1.%2</source>
        <translation>Version %1.%2</translation>
    </message>
    <message>
        <source>The options have been successfully saved. Certain changes will take effect only after the next login.</source>
        <translation>Die Optionen wurden gespeichert. Manche Änderungen werden erst nach der nächsten Anmeldung wirksam.</translation>
    </message>
    <message>
        <source>The program could not load tool.</source>
        <translation>Das Programm konnte das Werkzeug nicht laden.</translation>
    </message>
    <message>
        <source>You must be logged to access this page.</source>
        <translation>Sie müssen angemeldet sein, um diese Seite zu öffnen.</translation>
    </message>
    <message>
        <source>An error occured while loading the item data.</source>
        <translation>Beim Laden der Daten des Elements ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>The profiles file could not be read:
%1

%2

The file has been kept unchanged. To start again, move it aside, create your profile anew with the same login name and bring its data back with File &gt; Restore Backup.</source>
        <translation>Die Profildatei konnte nicht gelesen werden:
%1

%2

Die Datei wurde nicht verändert. Um neu zu beginnen, verschieben Sie sie an einen anderen Ort, legen Ihr Profil mit demselben Anmeldenamen neu an und holen seine Daten mit Datei &gt; Sicherung wiederherstellen zurück.</translation>
    </message>
    <message>
        <source>Critical Error - Profiles file not found, Please create a profile.</source>
        <translation>Schwerer Fehler - Profildatei nicht gefunden. Bitte legen Sie ein Profil an.</translation>
    </message>
    <message>
        <source>Critical Error - Your profile may be corrupted, cannot login.</source>
        <translation>Schwerer Fehler - Ihr Profil ist möglicherweise beschädigt, Anmeldung nicht möglich.</translation>
    </message>
    <message>
        <source>Are you sure you want to logout?</source>
        <translation>Möchten Sie sich wirklich abmelden?</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; could not be found.</source>
        <translation>Die Hilfedatei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>No program could open &quot;%1&quot;.</source>
        <translation>Kein Programm konnte „%1“ öffnen.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Toviplan&lt;/b&gt;&lt;br&gt;Version %1&lt;/p&gt;&lt;p&gt;Personal fitness management.&lt;br&gt;&amp;copy; Zelmora&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;mailto:%3&quot;&gt;%3&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Toviplan&lt;/b&gt;&lt;br&gt;Version %1&lt;/p&gt;&lt;p&gt;Persönliche Fitnessverwaltung.&lt;br&gt;&amp;copy; Zelmora&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;br&gt;&lt;a href=&quot;mailto:%3&quot;&gt;%3&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Toviplan</source>
        <translation>Über Toviplan</translation>
    </message>
</context>
<context>
    <name>CToviAddEventsDlg</name>
    <message>
        <source>The program could not create the data file.</source>
        <translation>Das Programm konnte die Datendatei nicht anlegen.</translation>
    </message>
    <message>
        <source>Add Workouts</source>
        <translation>Trainings hinzufügen</translation>
    </message>
    <message>
        <source>Workout Files:</source>
        <translation>Trainingsdateien:</translation>
    </message>
    <message>
        <source>Available Workout(s):</source>
        <translation>Verfügbare Trainings:</translation>
    </message>
    <message>
        <source>Selected Workout(s):</source>
        <translation>Ausgewählte Trainings:</translation>
    </message>
    <message>
        <source>Select a workout file to see available workouts, and then select the workouts. You can choose any combination of workouts.</source>
        <translation>Wählen Sie eine Trainingsdatei, um ihre Trainings zu sehen, und wählen Sie dann die Trainings aus. Sie können Trainings beliebig kombinieren.</translation>
    </message>
    <message>
        <source>Add Meals</source>
        <translation>Mahlzeiten hinzufügen</translation>
    </message>
    <message>
        <source>Diet Files:</source>
        <translation>Ernährungsdateien:</translation>
    </message>
    <message>
        <source>Available Meal(s):</source>
        <translation>Verfügbare Mahlzeiten:</translation>
    </message>
    <message>
        <source>Selected Meal(s):</source>
        <translation>Ausgewählte Mahlzeiten:</translation>
    </message>
    <message>
        <source>Select a diet file to see available meals, and then select the meals. You can choose any combination of meals.</source>
        <translation>Wählen Sie eine Ernährungsdatei, um ihre Mahlzeiten zu sehen, und wählen Sie dann die Mahlzeiten aus. Sie können Mahlzeiten beliebig kombinieren.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
</context>
<context>
    <name>CToviAddPartDlg</name>
    <message>
        <source>Add Meal</source>
        <translation>Mahlzeit hinzufügen</translation>
    </message>
    <message>
        <source>Add Workout</source>
        <translation>Training hinzufügen</translation>
    </message>
    <message>
        <source>Select the fields you would like to include in the meal.</source>
        <translation>Wählen Sie die Felder, die die Mahlzeit enthalten soll.</translation>
    </message>
    <message>
        <source>Select the fields you would like to include in the workout.</source>
        <translation>Wählen Sie die Felder, die das Training enthalten soll.</translation>
    </message>
    <message>
        <source>&lt;Enter meal name here&gt;</source>
        <translation>&lt;Name der Mahlzeit hier eingeben&gt;</translation>
    </message>
    <message>
        <source>&lt;Enter workout name here&gt;</source>
        <translation>&lt;Name des Trainings hier eingeben&gt;</translation>
    </message>
</context>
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
    <name>CToviAdminPasswordDlg</name>
    <message>
        <source>Administrator Password {%1}</source>
        <translation>Administratorpasswort {%1}</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>Kennwort eingeben</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The password field is empty. Please enter a password.</source>
        <translation>Das Kennwortfeld ist leer. Bitte geben Sie ein Kennwort ein.</translation>
    </message>
    <message>
        <source>The password you typed is incorrect.</source>
        <translation>Das eingegebene Kennwort ist falsch.</translation>
    </message>
</context>
<context>
    <name>CToviAlbumDlg</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>&lt;Enter album name here&gt;</source>
        <translation>&lt;Albumname hier eingeben&gt;</translation>
    </message>
    <message>
        <source>&lt;Enter album description here&gt;</source>
        <translation>&lt;Albumbeschreibung hier eingeben&gt;</translation>
    </message>
    <message>
        <source>Created:</source>
        <translation>Erstellt:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>The name field is empty. Please enter a name.</source>
        <translation>Das Namensfeld ist leer. Bitte geben Sie einen Namen ein.</translation>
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
    <name>CToviAlbumsView</name>
    <message>
        <source>The program could not load album data.</source>
        <translation>Das Programm konnte die Albumdaten nicht laden.</translation>
    </message>
    <message>
        <source>The program could not save album data.</source>
        <translation>Das Programm konnte die Albumdaten nicht speichern.</translation>
    </message>
    <message>
        <source>The program could not add the picture.</source>
        <translation>Das Programm konnte das Bild nicht hinzufügen.</translation>
    </message>
    <message>
        <source>&amp;New Album...</source>
        <translation>&amp;Neues Album...</translation>
    </message>
    <message>
        <source>&amp;Album Properties...</source>
        <translation>&amp;Albumeigenschaften...</translation>
    </message>
    <message>
        <source>&amp;Delete Album</source>
        <translation>Album &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Add Picture...</source>
        <translation>&amp;Bild hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Start Slide Show</source>
        <translation>Dia&amp;show starten</translation>
    </message>
    <message>
        <source>Compare Pictures</source>
        <translation>Bilder vergleichen</translation>
    </message>
    <message>
        <source>Image from &quot;%1&quot;</source>
        <translation>Bild aus „%1“</translation>
    </message>
    <message>
        <source>Albums List</source>
        <translation>Albenliste</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>New Album</source>
        <translation>Neues Album</translation>
    </message>
    <message>
        <source>Album Properties</source>
        <translation>Albumeigenschaften</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this album?</source>
        <translation>Möchten Sie dieses Album wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this picture?</source>
        <translation>Möchten Sie dieses Bild wirklich löschen?</translation>
    </message>
    <message>
        <source>Copy Picture To</source>
        <translation>Bild kopieren nach</translation>
    </message>
    <message>
        <source>Image File (*%1)|*%1||</source>
        <translation>Bilddatei (*%1)|*%1||</translation>
    </message>
    <message>
        <source>The picture could not be copied.</source>
        <translation>Das Bild konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>The picture file could not be found.</source>
        <translation>Die Bilddatei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>No e-mail program was found. Sending pictures needs xdg-email (from xdg-utils) and a mail program set up for the desktop; you can still attach the picture yourself:</source>
        <translation>Es wurde kein E-Mail-Programm gefunden. Zum Versenden von Bildern sind xdg-email (aus xdg-utils) und ein für den Desktop eingerichtetes E-Mail-Programm nötig; Sie können das Bild auch selbst anhängen:</translation>
    </message>
    <message>
        <source>The e-mail program could not be started.</source>
        <translation>Das E-Mail-Programm konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>CToviApp</name>
    <message>
        <source>Your system time is not compatible with this program (BUG 2038).</source>
        <translation>Ihre Systemzeit ist mit diesem Programm nicht verträglich (BUG 2038).</translation>
    </message>
    <message>
        <source>The program could not find the data folder.</source>
        <translation>Das Programm konnte den Datenordner nicht finden.</translation>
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
    <message>
        <source>The backup &apos;%1&apos; has been successfully generated.</source>
        <translation>Die Sicherung &apos;%1&apos; wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>The profile files have been successfully restored.</source>
        <translation>Die Profildateien wurden erfolgreich wiederhergestellt.</translation>
    </message>
    <message>
        <source>The backup file is damaged, so it was not restored. The profile was left unchanged.</source>
        <translation>Die Sicherungsdatei ist beschädigt und wurde daher nicht wiederhergestellt. Das Profil blieb unverändert.</translation>
    </message>
    <message>
        <source>profile.db is damaged: %1</source>
        <translation>profile.db ist beschädigt: %1</translation>
    </message>
    <message>
        <source>%1 is damaged: %2</source>
        <translation>%1 ist beschädigt: %2</translation>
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
    <name>CToviBodyStatsItemsDlg</name>
    <message>
        <source>Body Statistic Items</source>
        <translation>Körperstatistik-Elemente</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicherung</translation>
    </message>
</context>
<context>
    <name>CToviBuilderLibraryPane</name>
    <message>
        <source>Food Library</source>
        <translation>Lebensmittelbibliothek</translation>
    </message>
    <message>
        <source>Exercise Library</source>
        <translation>Übungsbibliothek</translation>
    </message>
    <message>
        <source>Search foods</source>
        <translation>Lebensmittel suchen</translation>
    </message>
    <message>
        <source>Search exercises</source>
        <translation>Übungen suchen</translation>
    </message>
</context>
<context>
    <name>CToviBuilderView</name>
    <message>
        <source>Move To</source>
        <translation>Verschieben nach</translation>
    </message>
    <message>
        <source>Move the selected item to the folder:</source>
        <translation>Ausgewähltes Element in diesen Ordner verschieben:</translation>
    </message>
    <message>
        <source>Rename Item...</source>
        <translation>Element umbenennen...</translation>
    </message>
    <message>
        <source>The file could not be deleted.</source>
        <translation>Die Datei konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>New Folder...</source>
        <translation>Neuer Ordner...</translation>
    </message>
    <message>
        <source>Enter Folder Name</source>
        <translation>Ordnernamen eingeben</translation>
    </message>
    <message>
        <source>Rename Folder...</source>
        <translation>Ordner umbenennen...</translation>
    </message>
    <message>
        <source>The file has been successfully saved.</source>
        <translation>Die Datei wurde gespeichert.</translation>
    </message>
    <message>
        <source>The file could not be saved.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Number of Sets</source>
        <translation>Anzahl der Sätze</translation>
    </message>
    <message>
        <source>The serving amount of this food cannot be changed: its reference and serving rows are missing.</source>
        <translation>Die Portionsmenge dieses Lebensmittels kann nicht geändert werden: Ihm fehlen die Zeilen für Bezugsmenge und Portion.</translation>
    </message>
    <message>
        <source>Serving Amount</source>
        <translation>Portionsmenge</translation>
    </message>
    <message>
        <source>Loading Diet File...</source>
        <translation>Ernährungsdatei wird geladen...</translation>
    </message>
    <message>
        <source>Loading Workout File...</source>
        <translation>Trainingsdatei wird geladen...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed. Do you want to save your changes?</source>
        <translation>„%1“ wurde geändert. Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Diet Files</source>
        <translation>Ernährungsdateien</translation>
    </message>
    <message>
        <source>Workout Files</source>
        <translation>Trainingsdateien</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Toviplan Files (*.tvp)|*.tvp|</source>
        <translation>Toviplan-Dateien (*.tvp)|*.tvp|</translation>
    </message>
    <message>
        <source>Template Files (*.xml)|*.xml|</source>
        <translation>Vorlagendateien (*.xml)|*.xml|</translation>
    </message>
    <message>
        <source>Add To</source>
        <translation>Hinzufügen zu</translation>
    </message>
    <message>
        <source>Add the selected item(s) to the meal:</source>
        <translation>Ausgewählte Elemente dieser Mahlzeit hinzufügen:</translation>
    </message>
    <message>
        <source>Add the selected item(s) to the workout:</source>
        <translation>Ausgewählte Elemente diesem Training hinzufügen:</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Personal Folder</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>Folder containing imported and downloaded files</source>
        <translation>Ordner mit importierten und heruntergeladenen Dateien</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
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
    <message>
        <source>it has no valid id</source>
        <translation>er hat keine gültige Kennung</translation>
    </message>
</context>
<context>
    <name>CToviCalendarView</name>
    <message>
        <source>Day Information</source>
        <translation>Tagesinformationen</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Drag workouts and meals onto a day to schedule them.</source>
        <translation>Ziehen Sie Trainings und Mahlzeiten auf einen Tag, um sie einzuplanen.</translation>
    </message>
    <message>
        <source>Go To Date</source>
        <translation>Gehe zu Datum</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all events?</source>
        <translation>Möchten Sie wirklich alle Ereignisse löschen?</translation>
    </message>
    <message>
        <source>Not everything of the copied days could be pasted.

</source>
        <translation>Nicht alles von den kopierten Tagen konnte eingefügt werden.

</translation>
    </message>
    <message>
        <source>Export Calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>iCalendar Files (*.ics)|*.ics|</source>
        <translation>iCalendar-Dateien (*.ics)|*.ics|</translation>
    </message>
    <message>
        <source>The calendar could not be exported.

</source>
        <translation>Der Kalender konnte nicht exportiert werden.

</translation>
    </message>
    <message>
        <source>The calendar was exported without what could not be read:

</source>
        <translation>Der Kalender wurde ohne das exportiert, was nicht gelesen werden konnte:

</translation>
    </message>
    <message>
        <source>Do you want to delete %1 (%2)?</source>
        <translation>Möchten Sie %1 (%2) löschen?</translation>
    </message>
    <message>
        <source>An error occured while loading the item data.</source>
        <translation>Beim Laden der Daten des Elements ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Meal</source>
        <translation>Mahlzeit</translation>
    </message>
    <message>
        <source>Meals</source>
        <translation>Mahlzeiten</translation>
    </message>
    <message>
        <source>Workout</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Workouts</source>
        <translation>Trainings</translation>
    </message>
    <message>
        <source>Calendar : %1, %2 - %3, %4</source>
        <translation>Kalender : %1 %2 - %3 %4</translation>
    </message>
    <message>
        <source>That command cannot be used on miscellaneous selections.</source>
        <translation>Dieser Befehl kann nicht auf eine gemischte Auswahl angewendet werden.</translation>
    </message>
</context>
<context>
    <name>CToviChoiceDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CToviCli</name>
    <message>
        <source>List the profiles.</source>
        <translation>Die Profile auflisten.</translation>
    </message>
    <message>
        <source>Back up the files of a profile into FILE.pbk (or into a folder, under the usual name).</source>
        <translation>Die Dateien eines Profils in FILE.pbk sichern (oder in einen Ordner, unter dem üblichen Namen).</translation>
    </message>
    <message>
        <source>Restore the profile of a backup; asks for the profile&apos;s password.</source>
        <translation>Das Profil einer Sicherung wiederherstellen; fragt nach dem Kennwort des Profils.</translation>
    </message>
    <message>
        <source>Generate a report of the profile; asks for the profile&apos;s password.</source>
        <translation>Einen Bericht des Profils erstellen; fragt nach dem Kennwort des Profils.</translation>
    </message>
    <message>
        <source>Import statistics from a CSV file; asks for the profile&apos;s password.</source>
        <translation>Statistiken aus einer CSV-Datei importieren; fragt nach dem Kennwort des Profils.</translation>
    </message>
    <message>
        <source>Export statistics as a CSV file; asks for the profile&apos;s password.</source>
        <translation>Statistiken als CSV-Datei exportieren; fragt nach dem Kennwort des Profils.</translation>
    </message>
    <message>
        <source>Restoring the profile &apos;%1&apos; from the backup created %2 %3.</source>
        <translation>Das Profil &apos;%1&apos; wird aus der Sicherung vom %2 %3 wiederhergestellt.</translation>
    </message>
    <message>
        <source>The report &apos;%1&apos; has no date range of its own: give --from and --to.</source>
        <translation>Der Bericht &apos;%1&apos; hat keinen eigenen Zeitraum: Geben Sie --from und --to an.</translation>
    </message>
    <message>
        <source>The report could not be generated.</source>
        <translation>Der Bericht konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Row %1 (%2, %3, %4) is skipped: %5</source>
        <translation>Zeile %1 (%2, %3, %4) wird übersprungen: %5</translation>
    </message>
    <message>
        <source>Usage: toviplan-cli COMMAND [OPTIONS] [ARGUMENTS]

The profiles, backups, reports and statistics of Toviplan.

Commands:
</source>
        <translation>Aufruf: toviplan-cli BEFEHL [OPTIONEN] [ARGUMENTE]

Die Profile, Sicherungen, Berichte und Statistiken von Toviplan.

Befehle:
</translation>
    </message>
    <message>
        <source>
Options:
  -h, --help     Show this help, or a command&apos;s with COMMAND --help.
  -v, --version  Show the version.

Exit codes: 0 done, 1 failed, 2 bad usage, 3 profile or report not found,
4 empty or wrong password, 5 damaged or unreadable file, 6 profile in use,
7 no terminal to ask for the password on.
</source>
        <translation>
Optionen:
  -h, --help     Diese Hilfe zeigen, oder die eines Befehls mit BEFEHL --help.
  -v, --version  Die Version zeigen.

Rückgabewerte: 0 erledigt, 1 fehlgeschlagen, 2 falscher Aufruf, 3 Profil oder Bericht nicht gefunden,
4 leeres oder falsches Kennwort, 5 beschädigte oder unlesbare Datei, 6 Profil in Gebrauch,
7 kein Terminal, um nach dem Kennwort zu fragen.
</translation>
    </message>
    <message>
        <source>--%1: &quot;%2&quot; is not a date; write it as YYYY-MM-DD.</source>
        <translation>--%1: „%2“ ist kein Datum; schreiben Sie es als JJJJ-MM-TT.</translation>
    </message>
    <message>
        <source>Try &apos;toviplan-cli %1--help&apos;.</source>
        <translation>Versuchen Sie &apos;toviplan-cli %1--help&apos;.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe zeigen.</translation>
    </message>
    <message>
        <source>What to write: html (default), xml or csv.</source>
        <translation>Was geschrieben wird: html (Vorgabe), xml oder csv.</translation>
    </message>
    <message>
        <source>First day (YYYY-MM-DD); by default the report&apos;s own range.</source>
        <translation>Erster Tag (JJJJ-MM-TT); ohne Angabe der eigene Zeitraum des Berichts.</translation>
    </message>
    <message>
        <source>First day (YYYY-MM-DD); by default a year before --to.</source>
        <translation>Erster Tag (JJJJ-MM-TT); ohne Angabe ein Jahr vor --to.</translation>
    </message>
    <message>
        <source>Last day (YYYY-MM-DD); by default the report&apos;s own range.</source>
        <translation>Letzter Tag (JJJJ-MM-TT); ohne Angabe der eigene Zeitraum des Berichts.</translation>
    </message>
    <message>
        <source>Last day (YYYY-MM-DD); by default today.</source>
        <translation>Letzter Tag (JJJJ-MM-TT); ohne Angabe heute.</translation>
    </message>
    <message>
        <source>Write to FILE instead of the standard output.</source>
        <translation>In FILE statt in die Standardausgabe schreiben.</translation>
    </message>
    <message>
        <source>Show what would be imported; store nothing.</source>
        <translation>Zeigen, was importiert würde; nichts speichern.</translation>
    </message>
    <message>
        <source>Missing argument: %1.</source>
        <translation>Fehlendes Argument: %1.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1.</source>
        <translation>Unerwartetes Argument: %1.</translation>
    </message>
    <message>
        <source>An argument is empty.</source>
        <translation>Ein Argument ist leer.</translation>
    </message>
    <message>
        <source>--format: &quot;%1&quot; is not one of html, xml or csv.</source>
        <translation>--format: „%1“ ist weder html noch xml noch csv.</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Kein Befehl angegeben.</translation>
    </message>
    <message>
        <source>Unknown option: %1.</source>
        <translation>Unbekannte Option: %1.</translation>
    </message>
    <message>
        <source>Unknown command: %1.</source>
        <translation>Unbekannter Befehl: %1.</translation>
    </message>
    <message>
        <source>The data folder of the profiles cannot be found.</source>
        <translation>Der Datenordner der Profile wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The profiles file &apos;%1&apos; cannot be read.</source>
        <translation>Die Profildatei &apos;%1&apos; kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Please enter the profile password:</source>
        <translation>Bitte geben Sie das Kennwort des Profils ein:</translation>
    </message>
    <message>
        <source>A password is needed, but there is no terminal to ask for it on. Run the command in a terminal.</source>
        <translation>Ein Kennwort wird benötigt, aber es gibt kein Terminal, um danach zu fragen. Führen Sie den Befehl in einem Terminal aus.</translation>
    </message>
    <message>
        <source>The password could not be read from the terminal.</source>
        <translation>Das Kennwort konnte nicht vom Terminal gelesen werden.</translation>
    </message>
    <message>
        <source>The data could not be written to the standard output.</source>
        <translation>Die Daten konnten nicht in die Standardausgabe geschrieben werden.</translation>
    </message>
    <message>
        <source>The start date %1 lies after the end date %2.</source>
        <translation>Das Anfangsdatum %1 liegt nach dem Enddatum %2.</translation>
    </message>
    <message>
        <source>Column &quot;%1&quot; is skipped: %2</source>
        <translation>Spalte „%1“ wird übersprungen: %2</translation>
    </message>
</context>
<context>
    <name>CToviCreateNewDlg</name>
    <message>
        <source>Create New Diet File</source>
        <translation>Neue Ernährungsdatei anlegen</translation>
    </message>
    <message>
        <source>Create New Workout File</source>
        <translation>Neue Trainingsdatei anlegen</translation>
    </message>
    <message>
        <source>Create Diet File from Template</source>
        <translation>Ernährungsdatei aus Vorlage anlegen</translation>
    </message>
    <message>
        <source>Create Workout File from Template</source>
        <translation>Trainingsdatei aus Vorlage anlegen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Enter the name of the new diet file:</source>
        <translation>Geben Sie den Namen der neuen Ernährungsdatei ein:</translation>
    </message>
    <message>
        <source>Enter the name of the new workout file:</source>
        <translation>Geben Sie den Namen der neuen Trainingsdatei ein:</translation>
    </message>
    <message>
        <source>Enter the name of the Diet File</source>
        <translation>Geben Sie den Namen der Ernährungsdatei ein</translation>
    </message>
    <message>
        <source>Enter the name of the Workout File</source>
        <translation>Geben Sie den Namen der Trainingsdatei ein</translation>
    </message>
    <message>
        <source>&lt;Enter diet file name here&gt;</source>
        <translation>&lt;Namen der Ernährungsdatei hier eingeben&gt;</translation>
    </message>
    <message>
        <source>&lt;Enter workout file name here&gt;</source>
        <translation>&lt;Namen der Trainingsdatei hier eingeben&gt;</translation>
    </message>
    <message>
        <source>Create in folder:</source>
        <translation>Anlegen im Ordner:</translation>
    </message>
    <message>
        <source>New Folder...</source>
        <translation>Neuer Ordner...</translation>
    </message>
    <message>
        <source>A diet file is a file that contains one or more meals which you can use to design your diet plans.

Select the number of meals you want the new diet file to contain.</source>
        <translation>Eine Ernährungsdatei enthält eine oder mehrere Mahlzeiten, aus denen Sie Ihre Ernährungspläne gestalten.

Wählen Sie, wie viele Mahlzeiten die neue Ernährungsdatei enthalten soll.</translation>
    </message>
    <message>
        <source>A workout file is a file that contains one or more workouts which you can use to design your workout plans.

Select the number of workouts you want the new workout file to contain.</source>
        <translation>Eine Trainingsdatei enthält ein oder mehrere Trainings, aus denen Sie Ihre Trainingspläne gestalten.

Wählen Sie, wie viele Trainings die neue Trainingsdatei enthalten soll.</translation>
    </message>
    <message>
        <source>The new diet file will be created with a custom layout and predefined content as described by the selected template.</source>
        <translation>Die neue Ernährungsdatei wird mit dem Aufbau und den vorgegebenen Inhalten der gewählten Vorlage angelegt.</translation>
    </message>
    <message>
        <source>The new workout file will be created with a custom layout and predefined content as described by the selected template.</source>
        <translation>Die neue Trainingsdatei wird mit dem Aufbau und den vorgegebenen Inhalten der gewählten Vorlage angelegt.</translation>
    </message>
    <message>
        <source>Which properties do you want in your new diet file.

General Properties:</source>
        <translation>Welche Eigenschaften soll Ihre neue Ernährungsdatei haben?

Allgemeine Eigenschaften:</translation>
    </message>
    <message>
        <source>Which properties do you want in your new workout file.

General Properties:</source>
        <translation>Welche Eigenschaften soll Ihre neue Trainingsdatei haben?

Allgemeine Eigenschaften:</translation>
    </message>
    <message>
        <source>Meal Properties:</source>
        <translation>Eigenschaften der Mahlzeit:</translation>
    </message>
    <message>
        <source>Workout Properties:</source>
        <translation>Eigenschaften des Trainings:</translation>
    </message>
    <message>
        <source>Enter Folder Name</source>
        <translation>Ordnernamen eingeben</translation>
    </message>
    <message>
        <source>An folder with the name you specified already exists. Specify a different folder name.</source>
        <translation>Ein Ordner mit diesem Namen ist bereits vorhanden. Geben Sie einen anderen Ordnernamen an.</translation>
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
    <name>CToviDatabase</name>
    <message>
        <source>The login name is empty.</source>
        <translation>Der Anmeldename ist leer.</translation>
    </message>
    <message>
        <source>The data folder is unknown.</source>
        <translation>Der Datenordner ist unbekannt.</translation>
    </message>
    <message>
        <source>Unknown failure.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
    <message>
        <source>The connection string is empty.</source>
        <translation>Die Verbindungszeichenfolge ist leer.</translation>
    </message>
    <message>
        <source>The SQL text is empty.</source>
        <translation>Der SQL-Text ist leer.</translation>
    </message>
    <message>
        <source>The statement takes %1 parameters; %2 were given.</source>
        <translation>Die Anweisung erwartet %1 Parameter; %2 wurden übergeben.</translation>
    </message>
    <message>
        <source>Exactly one statement must be given here.</source>
        <translation>Hier muss genau eine Anweisung angegeben werden.</translation>
    </message>
    <message>
        <source>The empty profile database %1 is missing.</source>
        <translation>Die leere Profildatenbank %1 fehlt.</translation>
    </message>
    <message>
        <source>The connection string names no database: %1</source>
        <translation>Die Verbindungszeichenfolge nennt keine Datenbank: %1</translation>
    </message>
    <message>
        <source>The profile database %1 could not be upgraded: %2</source>
        <translation>Die Profildatenbank %1 konnte nicht aktualisiert werden: %2</translation>
    </message>
    <message>
        <source>The database is not connected.</source>
        <translation>Die Datenbank ist nicht verbunden.</translation>
    </message>
    <message>
        <source>Only one statement may be given here.</source>
        <translation>Hier darf nur eine Anweisung angegeben werden.</translation>
    </message>
    <message>
        <source>It lacks the tables of a profile.</source>
        <translation>Ihr fehlen die Tabellen eines Profils.</translation>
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
    <name>CToviExerciseStatsItemsDlg</name>
    <message>
        <source>Exercise Statistic Items</source>
        <translation>Übungsstatistik-Elemente</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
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
    <name>CToviExerciseWizardDlg</name>
    <message>
        <source>Which properties do you want in your new anaerobic exercise?
Note: The selected properties will be added to each set.</source>
        <translation>Welche Eigenschaften soll Ihre neue anaerobe Übung haben?
Hinweis: Die gewählten Eigenschaften werden jedem Satz hinzugefügt.</translation>
    </message>
    <message>
        <source>Which properties do you want in your new aerobic exercise?</source>
        <translation>Welche Eigenschaften soll Ihre neue aerobe Übung haben?</translation>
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
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Exercise Information</source>
        <translation>Angaben zur Übung</translation>
    </message>
    <message>
        <source>Create an exercise in 2 easy steps. Please complete the fields below.</source>
        <translation>Legen Sie eine Übung in 2 einfachen Schritten an. Bitte füllen Sie die Felder unten aus.</translation>
    </message>
    <message>
        <source>&lt;Enter Exercise Name Here&gt;</source>
        <translation>&lt;Namen der Übung hier eingeben&gt;</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>&lt;Enter Exercise Description Here&gt;</source>
        <translation>&lt;Beschreibung der Übung hier eingeben&gt;</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Aerobic</source>
        <translation>Aerob</translation>
    </message>
    <message>
        <source>Anaerobic</source>
        <translation>Anaerob</translation>
    </message>
    <message>
        <source>Exercise Type:</source>
        <translation>Art der Übung:</translation>
    </message>
    <message>
        <source>Click &quot;Next &gt;&quot; to proceed.</source>
        <translation>Klicken Sie auf „Weiter &gt;“, um fortzufahren.</translation>
    </message>
    <message>
        <source>Exercise Properties</source>
        <translation>Eigenschaften der Übung</translation>
    </message>
    <message>
        <source>Reps</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>Rest</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Strecke</translation>
    </message>
    <message>
        <source>Click &quot;Finish&quot; to proceed.</source>
        <translation>Klicken Sie auf „Fertig stellen“, um fortzufahren.</translation>
    </message>
    <message>
        <source>XML Data</source>
        <translation>XML-Daten</translation>
    </message>
    <message>
        <source>Exercise Creation Wizard - Step 1 of 2</source>
        <translation>Assistent für neue Übungen - Schritt 1 von 2</translation>
    </message>
    <message>
        <source>Exercise Creation Wizard - Step 2 of 2</source>
        <translation>Assistent für neue Übungen - Schritt 2 von 2</translation>
    </message>
    <message>
        <source>Create From XML</source>
        <translation>Aus XML anlegen</translation>
    </message>
</context>
<context>
    <name>CToviExportCalendarDlg</name>
    <message>
        <source>The first day must not come after the last day.</source>
        <translation>Der erste Tag darf nicht nach dem letzten Tag liegen.</translation>
    </message>
    <message>
        <source>Export Calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>The workouts, meals and reminders of these days are saved as an iCalendar file (.ics) that other calendars can import.</source>
        <translation>Die Trainings, Mahlzeiten und Erinnerungen dieser Tage werden als iCalendar-Datei (.ics) gespeichert, die andere Kalender importieren können.</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
</context>
<context>
    <name>CToviExportOptionsDlg</name>
    <message>
        <source>Hyper Text Markup Language (.HTM)</source>
        <translation>Hyper Text Markup Language (.HTM)</translation>
    </message>
    <message>
        <source>Extensible Markup Language (.XML)</source>
        <translation>Extensible Markup Language (.XML)</translation>
    </message>
    <message>
        <source>Toviplan File (.TVP)</source>
        <translation>Toviplan-Datei (.TVP)</translation>
    </message>
    <message>
        <source>Export Options</source>
        <translation>Exportoptionen</translation>
    </message>
    <message>
        <source>Select the format you want to use</source>
        <translation>Wählen Sie das gewünschte Format</translation>
    </message>
    <message>
        <source>With TVP format, exported file can be imported back into Toviplan</source>
        <translation>Im TVP-Format kann die exportierte Datei wieder in Toviplan importiert werden</translation>
    </message>
</context>
<context>
    <name>CToviExportStatsDlg</name>
    <message>
        <source>Export Statistics</source>
        <translation>Statistiken exportieren</translation>
    </message>
    <message>
        <source>The statistics of these days are saved as a CSV file (one row per value, in your units) that spreadsheets and other programs can read.</source>
        <translation>Die Statistiken dieser Tage werden als CSV-Datei gespeichert (eine Zeile je Wert, in Ihren Einheiten), die Tabellenkalkulationen und andere Programme lesen können.</translation>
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
    <name>CToviFetch</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CToviFieldList</name>
    <message>
        <source>Fields</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>ReadOnly</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Steuerelement</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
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
    <name>CToviHelpWindow</name>
    <message>
        <source>Toviplan Help</source>
        <translation>Toviplan-Hilfe</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>Zu suchende Wörter</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>No help page holds these words.</source>
        <translation>Keine Hilfeseite enthält diese Wörter.</translation>
    </message>
    <message numerus="yes">
        <source>%n pages found:</source>
        <translation>
            <numerusform>%n Seite gefunden:</numerusform>
            <numerusform>%n Seiten gefunden:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CToviHomeView</name>
    <message>
        <source>Loading profile data. Please wait...</source>
        <translation>Profildaten werden geladen. Bitte warten...</translation>
    </message>
    <message>
        <source>Refreshing profile data. Please wait...</source>
        <translation>Profildaten werden aktualisiert. Bitte warten...</translation>
    </message>
    <message>
        <source>Latest Body Statistics</source>
        <translation>Neueste Körperstatistiken</translation>
    </message>
    <message>
        <source>Latest Exercise Statistics</source>
        <translation>Neueste Übungsstatistiken</translation>
    </message>
    <message>
        <source>No Name</source>
        <translation>Kein Name</translation>
    </message>
    <message>
        <source>The picture could not be saved in your profile.</source>
        <translation>Das Bild konnte nicht in Ihrem Profil gespeichert werden.</translation>
    </message>
    <message>
        <source>Image Files (*.BMP, *.JPG, *.GIF)|*.JPG; *.GIF; *.BMP|BMP Files(*.BMP)|*.bmp|JPEG Files(*.JPG)|*.jpg|GIF Files(*.GIF)|*.gif|</source>
        <translation>Bilddateien (*.BMP, *.JPG, *.GIF)|*.JPG; *.GIF; *.BMP|BMP-Dateien(*.BMP)|*.bmp|JPEG-Dateien(*.JPG)|*.jpg|GIF-Dateien(*.GIF)|*.gif|</translation>
    </message>
</context>
<context>
    <name>CToviImportHistoryDlg</name>
    <message>
        <source>Import Workout History</source>
        <translation>Trainingsverlauf importieren</translation>
    </message>
    <message>
        <source>%1 (%2): workouts to import: %3, skipped: %4, rows refused: %5.</source>
        <translation>%1 (%2): zu importierende Trainings: %3, übersprungen: %4, abgelehnte Zeilen: %5.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Workout</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>Sätze</translation>
    </message>
    <message>
        <source>Exercises</source>
        <translation>Übungen</translation>
    </message>
    <message>
        <source>%1 (new)</source>
        <translation>%1 (neu)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Skipped: %1</source>
        <translation>Übersprungen: %1</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Rows refused:</source>
        <translation>Abgelehnte Zeilen:</translation>
    </message>
    <message>
        <source>Only the first %1 workouts and refused rows are shown.</source>
        <translation>Nur die ersten %1 Trainings und abgelehnten Zeilen werden gezeigt.</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>%1 (warm-ups: %2)</source>
        <translation>%1 (Aufwärmsätze: %2)</translation>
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
    <name>CToviJournalDlg</name>
    <message>
        <source>Day Journal</source>
        <translation>Tagebuch</translation>
    </message>
    <message>
        <source>What happened today?</source>
        <translation>Was ist heute passiert?</translation>
    </message>
    <message>
        <source>The day journal could not be read:
%1</source>
        <translation>Das Tagebuch konnte nicht gelesen werden:
%1</translation>
    </message>
    <message>
        <source>The day journal could not be saved:
%1</source>
        <translation>Das Tagebuch konnte nicht gespeichert werden:
%1</translation>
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
    <message numerus="yes">
        <source>%n items selected.</source>
        <translation>
            <numerusform>%n Element ausgewählt.</numerusform>
            <numerusform>%n Elemente ausgewählt.</numerusform>
        </translation>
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
    <name>CToviNameDlg</name>
    <message>
        <source>&lt;Enter name here&gt;</source>
        <translation>&lt;Namen hier eingeben&gt;</translation>
    </message>
</context>
<context>
    <name>CToviNavigationPane</name>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Schedule, record and keep track of your activity</source>
        <translation>Planen, erfassen und verfolgen Sie Ihre Aktivitäten</translation>
    </message>
    <message>
        <source>Workout Builder</source>
        <translation>Trainingsplaner</translation>
    </message>
    <message>
        <source>Create and manage your workouts</source>
        <translation>Erstellen und verwalten Sie Ihre Trainings</translation>
    </message>
    <message>
        <source>Create and manage your workout routines</source>
        <translation>Erstellen und verwalten Sie Ihre Trainingsabläufe</translation>
    </message>
    <message>
        <source>Diet Planner</source>
        <translation>Ernährungsplaner</translation>
    </message>
    <message>
        <source>Create and manage your diet plans</source>
        <translation>Erstellen und verwalten Sie Ihre Ernährungspläne</translation>
    </message>
    <message>
        <source>Statistic Reports</source>
        <translation>Statistikberichte</translation>
    </message>
    <message>
        <source>View and analyse your statistics</source>
        <translation>Betrachten und analysieren Sie Ihre Statistiken</translation>
    </message>
    <message>
        <source>Photo Albums</source>
        <translation>Fotoalben</translation>
    </message>
    <message>
        <source>Store and view your photos</source>
        <translation>Speichern und betrachten Sie Ihre Fotos</translation>
    </message>
</context>
<context>
    <name>CToviNewFoodDlg</name>
    <message>
        <source>New Food Item</source>
        <translation>Neues Lebensmittel</translation>
    </message>
    <message>
        <source>Enter the name of the food and what a reference amount of it holds.</source>
        <translation>Geben Sie den Namen des Lebensmittels ein und was eine Bezugsmenge davon enthält.</translation>
    </message>
    <message>
        <source>&lt;Enter food name here&gt;</source>
        <translation>&lt;Namen des Lebensmittels hier eingeben&gt;</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Reference amount:</source>
        <translation>&amp;Bezugsmenge:</translation>
    </message>
</context>
<context>
    <name>CToviOperationResultsDlg</name>
    <message>
        <source>Operation Results</source>
        <translation>Ergebnisse des Vorgangs</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CToviOptionsDlg</name>
    <message>
        <source>Profile Options</source>
        <translation>Profiloptionen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Startup Page:</source>
        <translation>Startseite:</translation>
    </message>
    <message>
        <source>Exercise Statistics Preview:</source>
        <translation>Vorschau der Übungsstatistik:</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Reminders Preview Range:</source>
        <translation>Vorschauzeitraum für Erinnerungen:</translation>
    </message>
    <message>
        <source>Units of Measurement</source>
        <translation>Maßeinheiten</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Gewicht:</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Strecke:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Show Time Link</source>
        <translation>Uhrzeit-Link anzeigen</translation>
    </message>
    <message>
        <source>First Weekday:</source>
        <translation>Erster Wochentag:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
    <name>CToviPictureDlg</name>
    <message>
        <source>Image Files (*.jpg *.jpeg *.png *.webp *.bmp *.gif);;JPEG Files (*.jpg *.jpeg);;PNG Files (*.png);;WebP Files (*.webp);;BMP Files (*.bmp);;GIF Files (*.gif);;All Files (*)</source>
        <translation>Bilddateien (*.jpg *.jpeg *.png *.webp *.bmp *.gif);;JPEG-Dateien (*.jpg *.jpeg);;PNG-Dateien (*.png);;WebP-Dateien (*.webp);;BMP-Dateien (*.bmp);;GIF-Dateien (*.gif);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>No picture is chosen. Please click Change Picture and choose a picture file.</source>
        <translation>Es ist kein Bild gewählt. Bitte klicken Sie auf „Bild ändern“ und wählen Sie eine Bilddatei.</translation>
    </message>
    <message>
        <source>The title field is empty. Please enter a title.</source>
        <translation>Das Titelfeld ist leer. Bitte geben Sie einen Titel ein.</translation>
    </message>
    <message>
        <source>The program could not read these files as pictures (JPEG, PNG, WebP, BMP or GIF):</source>
        <translation>Das Programm konnte diese Dateien nicht als Bilder lesen (JPEG, PNG, WebP, BMP oder GIF):</translation>
    </message>
    <message>
        <source>Add Picture</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>&lt;Enter picture title here&gt;</source>
        <translation>&lt;Bildtitel hier eingeben&gt;</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>&amp;Change Picture...</source>
        <translation>Bild ä&amp;ndern...</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>Date &amp;Taken:</source>
        <translation>&amp;Aufnahmedatum:</translation>
    </message>
    <message>
        <source>new picture</source>
        <translation>neues Bild</translation>
    </message>
    <message>
        <source>Change Picture</source>
        <translation>Bild ändern</translation>
    </message>
    <message numerus="yes">
        <source>%n pictures chosen: each takes its title from its file name and its date from the day it was taken.</source>
        <translation>
            <numerusform>%n Bild gewählt: Es erhält seinen Titel aus seinem Dateinamen und sein Datum vom Tag der Aufnahme.</numerusform>
            <numerusform>%n Bilder gewählt: Jedes erhält seinen Titel aus seinem Dateinamen und sein Datum vom Tag der Aufnahme.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CToviPrintOptionsDlg</name>
    <message>
        <source>Print Options</source>
        <translation>Druckoptionen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>XSLT stylesheet:</source>
        <translation>XSLT-Stylesheet:</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>XSL Stylesheets (*.xsl)|*.xsl|</source>
        <translation>XSL-Stylesheets (*.xsl)|*.xsl|</translation>
    </message>
    <message>
        <source>Please specify the location of a custom stylesheet.</source>
        <translation>Bitte geben Sie den Speicherort eines eigenen Stylesheets an.</translation>
    </message>
    <message>
        <source>Error while applying stylesheet - </source>
        <translation>Fehler beim Anwenden des Stylesheets - </translation>
    </message>
</context>
<context>
    <name>CToviPrintView</name>
    <message>
        <source>profile: %1 - printed on: %2</source>
        <translation>Profil: %1 - gedruckt am: %2</translation>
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
    <message>
        <source>The profile could not be found.</source>
        <translation>Das Profil wurde nicht gefunden.</translation>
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
    <name>CToviProfileLock</name>
    <message>
        <source>The profile is busy: another program is writing to it. Try again in a moment.</source>
        <translation>Das Profil ist belegt: Ein anderes Programm schreibt gerade darin. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The profile&apos;s folder is unknown.</source>
        <translation>Der Ordner des Profils ist unbekannt.</translation>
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
    <name>CToviProfilesManagerDlg</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Personal Profiles Manager - Logged in as &apos;%1&apos;</source>
        <translation>Persönliche Profilverwaltung - Angemeldet als &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Profiles Manager</source>
        <translation>Profilverwaltung</translation>
    </message>
    <message>
        <source>Profiles List - No profile selected</source>
        <translation>Profilliste - Kein Profil ausgewählt</translation>
    </message>
    <message>
        <source>Exercise Library</source>
        <translation>Übungsbibliothek</translation>
    </message>
    <message>
        <source>Statistic Reports</source>
        <translation>Statistikberichte</translation>
    </message>
    <message>
        <source>Reset &amp;Password...</source>
        <translation>&amp;Kennwort zurücksetzen...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <source>Add To...</source>
        <translation>Hinzufügen zu...</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Vorname:</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>Nachname:</translation>
    </message>
    <message>
        <source>Date Of Birth:</source>
        <translation>Geburtsdatum:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Profiles List - %1</source>
        <translation>Profilliste - %1</translation>
    </message>
    <message>
        <source>Created:	</source>
        <translation>Erstellt:	</translation>
    </message>
    <message>
        <source>The profile could not be found.</source>
        <translation>Das Profil wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Could not reset the password for &apos;%1&apos;.

%2</source>
        <translation>Das Kennwort für &apos;%1&apos; konnte nicht zurückgesetzt werden.

%2</translation>
    </message>
    <message>
        <source>The password for &apos;%1&apos; has been reset successfully to default &apos;%2&apos;.</source>
        <translation>Das Kennwort für &apos;%1&apos; wurde auf den Standardwert &apos;%2&apos; zurückgesetzt.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Möchten Sie &apos;%1&apos; wirklich löschen?</translation>
    </message>
    <message>
        <source>Could not delete &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The profile &apos;%1&apos; has been deleted successfully.</source>
        <translation>Das Profil &apos;%1&apos; wurde gelöscht.</translation>
    </message>
    <message>
        <source>Operation requires at least one profile.</source>
        <translation>Für diesen Vorgang ist mindestens ein Profil nötig.</translation>
    </message>
    <message>
        <source>Add To</source>
        <translation>Hinzufügen zu</translation>
    </message>
    <message>
        <source>Add the selected item(s) to the profile:</source>
        <translation>Ausgewählte Elemente diesem Profil hinzufügen:</translation>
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
    <name>CToviReadableCodes</name>
    <message>
        <source>(today&apos;s date)</source>
        <translation>(heutiges Datum)</translation>
    </message>
    <message>
        <source>(your login name)</source>
        <translation>(Ihr Anmeldename)</translation>
    </message>
    <message>
        <source>(total energy)</source>
        <translation>(Energie gesamt)</translation>
    </message>
    <message>
        <source>(total proteins)</source>
        <translation>(Proteine gesamt)</translation>
    </message>
    <message>
        <source>(total fat)</source>
        <translation>(Fett gesamt)</translation>
    </message>
    <message>
        <source>(total carbs)</source>
        <translation>(Kohlenhydrate gesamt)</translation>
    </message>
    <message>
        <source>(total fiber)</source>
        <translation>(Ballaststoffe gesamt)</translation>
    </message>
    <message>
        <source>(total sodium)</source>
        <translation>(Natrium gesamt)</translation>
    </message>
    <message>
        <source>%1 (chosen)</source>
        <translation>%1 (gewählt)</translation>
    </message>
</context>
<context>
    <name>CToviReminderDlg</name>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Set Reminder Text</source>
        <translation>Erinnerungstext festlegen</translation>
    </message>
    <message>
        <source>&lt;Enter a short reminder description here&gt;</source>
        <translation>&lt;Kurze Beschreibung der Erinnerung hier eingeben&gt;</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>Tag(e)</translation>
    </message>
    <message>
        <source>ocurrence(s)</source>
        <translation>Wiederholung(en)</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Recur every</source>
        <translation>Wiederholen alle</translation>
    </message>
    <message>
        <source>End after</source>
        <translation>Enden nach</translation>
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
    <name>CToviReportEditorDlg</name>
    <message>
        <source>The name field is empty. Please enter a name.</source>
        <translation>Das Namensfeld ist leer. Bitte geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>The From date comes after the To date. Please choose a From date on or before the To date.</source>
        <translation>Das Von-Datum liegt nach dem Bis-Datum. Bitte wählen Sie ein Von-Datum am oder vor dem Bis-Datum.</translation>
    </message>
    <message>
        <source>Current Day</source>
        <translation>Aktueller Tag</translation>
    </message>
    <message>
        <source>Current Week</source>
        <translation>Aktuelle Woche</translation>
    </message>
    <message>
        <source>Current Month</source>
        <translation>Aktueller Monat</translation>
    </message>
    <message>
        <source>Current Year</source>
        <translation>Aktuelles Jahr</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>&lt;Enter report title here&gt;</source>
        <translation>&lt;Berichtstitel hier eingeben&gt;</translation>
    </message>
    <message>
        <source>Date Range</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Bis:</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>storage</source>
        <translation>Speicherung</translation>
    </message>
    <message>
        <source>Add Body Statistic Items</source>
        <translation>Körperstatistik-Elemente hinzufügen</translation>
    </message>
    <message>
        <source>Add Exercise Statistic Items</source>
        <translation>Übungsstatistik-Elemente hinzufügen</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Element entfernen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Statistic Items:</source>
        <translation>Statistik-Elemente:</translation>
    </message>
    <message>
        <source>New Chart</source>
        <translation>Neues Diagramm</translation>
    </message>
    <message>
        <source>New Report</source>
        <translation>Neuer Bericht</translation>
    </message>
    <message>
        <source>The body statistic items could not be read.

</source>
        <translation>Die Körperstatistik-Elemente konnten nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>All fields are already included.</source>
        <translation>Alle Felder sind bereits enthalten.</translation>
    </message>
    <message>
        <source>The exercises could not be read.

</source>
        <translation>Die Übungen konnten nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>The items of &quot;%1&quot; could not be read.

</source>
        <translation>Die Elemente von „%1“ konnten nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>The report could not be saved.

</source>
        <translation>Der Bericht konnte nicht gespeichert werden.

</translation>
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
    <name>CToviReportsView</name>
    <message>
        <source>Reports List</source>
        <translation>Berichtsliste</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>The reports could not be read.

</source>
        <translation>Die Berichte konnten nicht gelesen werden.

</translation>
    </message>
    <message>
        <source>The report could not be generated.</source>
        <translation>Der Bericht konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The report could not be opened.

</source>
        <translation>Der Bericht konnte nicht geöffnet werden.

</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this report?</source>
        <translation>Möchten Sie diesen Bericht wirklich löschen?</translation>
    </message>
    <message>
        <source>The report could not be deleted.

</source>
        <translation>Der Bericht konnte nicht gelöscht werden.

</translation>
    </message>
    <message>
        <source>Statistics Report</source>
        <translation>Statistikbericht</translation>
    </message>
</context>
<context>
    <name>CToviResCenterDlg</name>
    <message>
        <source>Resource Center</source>
        <translation>Ressourcencenter</translation>
    </message>
    <message>
        <source>Downloading data. Please wait...</source>
        <translation>Daten werden heruntergeladen. Bitte warten...</translation>
    </message>
    <message>
        <source>Error - Cannot find connection options (internal).</source>
        <translation>Fehler - Verbindungsoptionen nicht gefunden (intern).</translation>
    </message>
    <message>
        <source>Error - Cannot apply transformation (internal).</source>
        <translation>Fehler - Transformation nicht anwendbar (intern).</translation>
    </message>
    <message>
        <source>You must be logged in prior to downloading and installing templates.</source>
        <translation>Sie müssen angemeldet sein, um Vorlagen herunterzuladen und zu installieren.</translation>
    </message>
    <message>
        <source>The program could not import the template.

The address of the template is not allowed.</source>
        <translation>Das Programm konnte die Vorlage nicht importieren.

Die Adresse der Vorlage ist nicht zulässig.</translation>
    </message>
    <message>
        <source>Are you sure you want to install this template?</source>
        <translation>Möchten Sie diese Vorlage wirklich installieren?</translation>
    </message>
    <message>
        <source>Downloading the template...</source>
        <translation>Vorlage wird heruntergeladen...</translation>
    </message>
    <message>
        <source>The template has been successfully imported.</source>
        <translation>Die Vorlage wurde importiert.</translation>
    </message>
    <message>
        <source>The program could not import the template.</source>
        <translation>Das Programm konnte die Vorlage nicht importieren.</translation>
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
        <source>The password you typed is incorrect.</source>
        <translation>Das eingegebene Kennwort ist falsch.</translation>
    </message>
</context>
<context>
    <name>CToviServingDlg</name>
    <message>
        <source>&amp;Measure:</source>
        <translation>&amp;Maß:</translation>
    </message>
    <message>
        <source>The amount above</source>
        <translation>Die Menge oben</translation>
    </message>
    <message>
        <source>Amount in %1</source>
        <translation>Menge in %1</translation>
    </message>
    <message>
        <source>&amp;Count:</source>
        <translation>&amp;Anzahl:</translation>
    </message>
</context>
<context>
    <name>CToviServingPortions</name>
    <message>
        <source>Enter how many %1 you eat: a count of 0 is no serving.</source>
        <translation>Geben Sie an, wie viele %1 Sie essen: Eine Anzahl von 0 ist keine Portion.</translation>
    </message>
    <message>
        <source>The library gives &quot;%1&quot; no weight, so it cannot be served by that measure: enter the amount instead.</source>
        <translation>Die Bibliothek gibt für „%1“ kein Gewicht an, daher kann nicht mit diesem Maß portioniert werden: Geben Sie stattdessen die Menge ein.</translation>
    </message>
    <message>
        <source>That is %1 %2, more than the %3 %2 a serving may hold.</source>
        <translation>Das sind %1 %2, mehr als die %3 %2, die eine Portion haben darf.</translation>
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
    <name>CToviSetTimeDlg</name>
    <message>
        <source>Set Time</source>
        <translation>Uhrzeit festlegen</translation>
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
    <message>
        <source>%1 value will be added,</source>
        <translation>%1 Wert wird hinzugefügt,</translation>
    </message>
    <message>
        <source>%1 values will be added,</source>
        <translation>%1 Werte werden hinzugefügt,</translation>
    </message>
    <message>
        <source>%1 row is skipped.</source>
        <translation>%1 Zeile wird übersprungen.</translation>
    </message>
    <message>
        <source>%1 rows are skipped.</source>
        <translation>%1 Zeilen werden übersprungen.</translation>
    </message>
    <message>
        <source>%1 value was added.</source>
        <translation>%1 Wert wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 values were added.</source>
        <translation>%1 Werte wurden hinzugefügt.</translation>
    </message>
    <message>
        <source>already imported</source>
        <translation>bereits importiert</translation>
    </message>
    <message>
        <source>date outside the calendar</source>
        <translation>Datum außerhalb des Kalenders</translation>
    </message>
    <message>
        <source>another measurement of that day; kept the one of %1</source>
        <translation>weitere Messung dieses Tages; die von %1 wurde behalten</translation>
    </message>
    <message>
        <source>another measurement of that day; kept the one of row %1</source>
        <translation>weitere Messung dieses Tages; die aus Zeile %1 wurde behalten</translation>
    </message>
    <message>
        <source>the day already has a value: %1</source>
        <translation>der Tag hat bereits einen Wert: %1</translation>
    </message>
    <message>
        <source>no statistic named %1; its value is left out</source>
        <translation>keine Statistik namens %1; ihr Wert wird ausgelassen</translation>
    </message>
    <message>
        <source>no statistic named %1; its %2 values are left out</source>
        <translation>keine Statistik namens %1; ihre %2 Werte werden ausgelassen</translation>
    </message>
    <message>
        <source>%1 from %2 and %3</source>
        <translation>%1 aus %2 und %3</translation>
    </message>
    <message>
        <source>no weight in that row</source>
        <translation>kein Gewicht in dieser Zeile</translation>
    </message>
    <message>
        <source>the weight of that row is 0</source>
        <translation>das Gewicht dieser Zeile ist 0</translation>
    </message>
</context>
<context>
    <name>CToviStatsItemsDlg</name>
    <message>
        <source>Select the items you would like to include:</source>
        <translation>Wählen Sie die Elemente, die enthalten sein sollen:</translation>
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
    <message>
        <source>(cannot be shown)</source>
        <translation>(nicht darstellbar)</translation>
    </message>
    <message>
        <source>Some values of this day were changed by another program since the sheet was opened: %1.</source>
        <translation>Einige Werte dieses Tages wurden von einem anderen Programm geändert, seit das Blatt geöffnet wurde: %1.</translation>
    </message>
</context>
<context>
    <name>CToviStatsSheetDlg</name>
    <message>
        <source>Add &amp;Body Statistic Items...</source>
        <translation>&amp;Körperstatistik-Elemente hinzufügen...</translation>
    </message>
    <message>
        <source>Add E&amp;xercise Statistic Items...</source>
        <translation>Ü&amp;bungsstatistik-Elemente hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete &amp;All</source>
        <translation>&amp;Alle löschen</translation>
    </message>
    <message>
        <source>&amp;Copy From Date...</source>
        <translation>Von Datum k&amp;opieren...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Statistics  - %1</source>
        <translation>Statistik  - %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a value of &quot;%2&quot;.</source>
        <translation>„%1“ ist kein Wert von „%2“.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation>Möchten Sie „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all items?</source>
        <translation>Möchten Sie wirklich alle Elemente löschen?</translation>
    </message>
    <message>
        <source>Copy From Date</source>
        <translation>Von Datum kopieren</translation>
    </message>
    <message>
        <source>The sheet holds a name that cannot be printed.</source>
        <translation>Das Blatt enthält einen Namen, der nicht gedruckt werden kann.</translation>
    </message>
    <message>
        <source>Statistics Sheet</source>
        <translation>Statistikblatt</translation>
    </message>
    <message>
        <source>The sheet holds a name that cannot be exported.</source>
        <translation>Das Blatt enthält einen Namen, der nicht exportiert werden kann.</translation>
    </message>
    <message>
        <source>&amp;Delete &quot;%1&quot;</source>
        <translation>„%1“ &amp;löschen</translation>
    </message>
    <message>
        <source>The form has changed. Do you want to save your changes?</source>
        <translation>Das Formular wurde geändert. Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Do you want to keep your values?

Yes stores your values in their place. No shows the stored values, keeping your other changes. Cancel saves nothing.</source>
        <translation>Möchten Sie Ihre Werte behalten?

Ja speichert Ihre Werte an ihrer Stelle. Nein zeigt die gespeicherten Werte und behält Ihre übrigen Änderungen. Abbrechen speichert nichts.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a value of &quot;%2&quot;: %3.</source>
        <translation>„%1“ ist kein Wert von „%2“: %3.</translation>
    </message>
</context>
<context>
    <name>CToviStatsStorage</name>
    <message>
        <source>bad number</source>
        <translation>ungültige Zahl</translation>
    </message>
    <message>
        <source>a weight cannot be negative</source>
        <translation>ein Gewicht kann nicht negativ sein</translation>
    </message>
    <message>
        <source>a length cannot be negative</source>
        <translation>eine Länge kann nicht negativ sein</translation>
    </message>
    <message>
        <source>a distance cannot be negative</source>
        <translation>eine Strecke kann nicht negativ sein</translation>
    </message>
    <message>
        <source>a time cannot be negative</source>
        <translation>eine Zeit kann nicht negativ sein</translation>
    </message>
    <message>
        <source>a percentage lies between 0 and 100</source>
        <translation>ein Prozentwert liegt zwischen 0 und 100</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>hh:mm:ss</translation>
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
    <name>CToviThumbnailCache</name>
    <message>
        <source>&quot;%1&quot; is not a picture the program can read.</source>
        <translation>„%1“ ist kein Bild, das das Programm lesen kann.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to show (%2 × %3 pixels).</source>
        <translation>„%1“ ist zu groß für die Anzeige (%2 × %3 Pixel).</translation>
    </message>
    <message>
        <source>There is no folder for the small copies of the pictures.</source>
        <translation>Es gibt keinen Ordner für die verkleinerten Kopien der Bilder.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be found.</source>
        <translation>Das Bild „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The small copy of &quot;%1&quot; cannot be saved in &quot;%2&quot;: %3</source>
        <translation>Die verkleinerte Kopie von „%1“ kann nicht in „%2“ gespeichert werden: %3</translation>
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
        <source>&apos;%1&apos; has been imported successfully in your diet files [inbox] folder</source>
        <translation>&apos;%1&apos; wurde erfolgreich in den Ordner [inbox] Ihrer Ernährungsdateien importiert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has been imported successfully in your workout files [inbox] folder</source>
        <translation>&apos;%1&apos; wurde erfolgreich in den Ordner [inbox] Ihrer Trainingsdateien importiert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has been imported successfully in your Diet Files [inbox] folder</source>
        <translation>&apos;%1&apos; wurde erfolgreich in den Ordner [inbox] Ihrer Ernährungsdateien importiert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has been imported successfully in your Workout Files [inbox] folder</source>
        <translation>&apos;%1&apos; wurde erfolgreich in den Ordner [inbox] Ihrer Trainingsdateien importiert</translation>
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
    <name>CToviWaitDlg</name>
    <message>
        <source>Please Wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Generating Report. Please wait...</source>
        <translation>Bericht wird erstellt. Bitte warten...</translation>
    </message>
</context>
<context>
    <name>CToviWorkoutHistory</name>
    <message>
        <source>&quot;%1&quot; is too large to import: a workout history may hold at most %2 MB.</source>
        <translation>„%1“ ist zu groß für den Import: Ein Trainingsverlauf darf höchstens %2 MB umfassen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read.

%2</source>
        <translation>„%1“ konnte nicht gelesen werden.

%2</translation>
    </message>
    <message>
        <source>The file is too large to import: a workout history may hold at most %1 MB.</source>
        <translation>Die Datei ist zu groß für den Import: Ein Trainingsverlauf darf höchstens %1 MB umfassen.</translation>
    </message>
    <message>
        <source>The file is empty: there are no workouts to import.</source>
        <translation>Die Datei ist leer: Es gibt keine Trainings zu importieren.</translation>
    </message>
    <message>
        <source>The file is not a CSV file: it holds binary data.</source>
        <translation>Die Datei ist keine CSV-Datei: Sie enthält Binärdaten.</translation>
    </message>
    <message>
        <source>The file could not be read: %1.</source>
        <translation>Die Datei konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The file is too large to import: a workout history may hold at most %1 rows.</source>
        <translation>Die Datei ist zu groß für den Import: Ein Trainingsverlauf darf höchstens %1 Zeilen umfassen.</translation>
    </message>
    <message>
        <source>%1 columns where the first line names %2</source>
        <translation>%1 Spalten, wo die erste Zeile %2 nennt</translation>
    </message>
    <message>
        <source>bad number in &quot;%1&quot;: &quot;%2&quot;</source>
        <translation>ungültige Zahl in „%1“: „%2“</translation>
    </message>
    <message>
        <source>no value in &quot;%1&quot;</source>
        <translation>kein Wert in „%1“</translation>
    </message>
    <message>
        <source>bad date: &quot;%1&quot;</source>
        <translation>ungültiges Datum: „%1“</translation>
    </message>
    <message>
        <source>unknown unit: &quot;%1&quot;</source>
        <translation>unbekannte Einheit: „%1“</translation>
    </message>
    <message>
        <source>bad duration: &quot;%1&quot;</source>
        <translation>ungültige Dauer: „%1“</translation>
    </message>
    <message>
        <source>it lies in the future</source>
        <translation>es liegt in der Zukunft</translation>
    </message>
    <message>
        <source>imported already</source>
        <translation>bereits importiert</translation>
    </message>
    <message>
        <source>The calendar could not be read.

%1</source>
        <translation>Der Kalender konnte nicht gelesen werden.

%1</translation>
    </message>
    <message>
        <source>The workouts could not be imported; nothing was stored.

%1</source>
        <translation>Die Trainings konnten nicht importiert werden; nichts wurde gespeichert.

%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be added to the library.

%2</source>
        <translation>„%1“ konnte nicht zur Bibliothek hinzugefügt werden.

%2</translation>
    </message>
    <message>
        <source>The workouts of %1 could not be imported; that day was left as it was.

%2</source>
        <translation>Die Trainings vom %1 konnten nicht importiert werden; dieser Tag blieb, wie er war.

%2</translation>
    </message>
    <message>
        <source>The file is a workout history of Strong, but its column &quot;%1&quot; names a unit this program does not know: &quot;%2&quot;.</source>
        <translation>Die Datei ist ein Trainingsverlauf von Strong, aber ihre Spalte „%1“ nennt eine Einheit, die dieses Programm nicht kennt: „%2“.</translation>
    </message>
    <message>
        <source>The file is not a workout history this program knows: its first line names the columns

%1

where a Strong export names

%2

(older ones also &quot;Weight Unit&quot; and &quot;Distance Unit&quot;, separated by &quot;;&quot;), a Strong export of 2025 names

%3

(separated by &quot;;&quot;, with the weight in kg or lbs and the distance in meters, km, miles or feet) and a Hevy export names

%4

(or weight_lbs and distance_miles).</source>
        <translation>Die Datei ist kein Trainingsverlauf, den dieses Programm kennt: Ihre erste Zeile nennt die Spalten

%1

wo ein Strong-Export

%2

nennt (ältere auch „Weight Unit“ und „Distance Unit“, getrennt durch „;“), ein Strong-Export von 2025

%3

(getrennt durch „;“, mit dem Gewicht in kg oder lbs und der Strecke in meters, km, miles oder feet) und ein Hevy-Export

%4

(oder weight_lbs und distance_miles).</translation>
    </message>
</context>
<context>
    <name>CToviXmlDocument</name>
    <message>
        <source>An element name has characters outside windows-1252</source>
        <translation>Ein Elementname enthält Zeichen außerhalb von windows-1252</translation>
    </message>
    <message>
        <source>A namespace declaration cannot be written</source>
        <translation>Eine Namensraumdeklaration kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>An attribute name has characters outside windows-1252</source>
        <translation>Ein Attributname enthält Zeichen außerhalb von windows-1252</translation>
    </message>
    <message>
        <source>An attribute value has characters that XML does not allow</source>
        <translation>Ein Attributwert enthält Zeichen, die XML nicht zulässt</translation>
    </message>
    <message>
        <source>A text has characters that XML does not allow</source>
        <translation>Ein Text enthält Zeichen, die XML nicht zulässt</translation>
    </message>
    <message>
        <source>A CDATA section has characters that XML does not allow</source>
        <translation>Ein CDATA-Abschnitt enthält Zeichen, die XML nicht zulässt</translation>
    </message>
    <message>
        <source>A comment cannot be written in windows-1252</source>
        <translation>Ein Kommentar kann nicht in windows-1252 geschrieben werden</translation>
    </message>
    <message>
        <source>A processing instruction cannot be written in windows-1252</source>
        <translation>Eine Verarbeitungsanweisung kann nicht in windows-1252 geschrieben werden</translation>
    </message>
    <message>
        <source>The document has no file name.</source>
        <translation>Das Dokument hat keinen Dateinamen.</translation>
    </message>
    <message>
        <source>The document has no root element.</source>
        <translation>Das Dokument hat kein Wurzelelement.</translation>
    </message>
    <message>
        <source>The document could not be saved.</source>
        <translation>Das Dokument konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The document could not be copied.</source>
        <translation>Das Dokument konnte nicht kopiert werden.</translation>
    </message>
</context>
<context>
    <name>CToviXmlNode</name>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
</context>
<context>
    <name>CToviXmlNodeList</name>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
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
    <name>CToviXmlWriter</name>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>Content outside the root element cannot be written.</source>
        <translation>Inhalt außerhalb des Wurzelelements kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>A document has one root element.</source>
        <translation>Ein Dokument hat ein Wurzelelement.</translation>
    </message>
    <message>
        <source>A text has characters that XML does not allow</source>
        <translation>Ein Text enthält Zeichen, die XML nicht zulässt</translation>
    </message>
    <message>
        <source>A CDATA section has characters that XML does not allow</source>
        <translation>Ein CDATA-Abschnitt enthält Zeichen, die XML nicht zulässt</translation>
    </message>
    <message>
        <source>No element is open.</source>
        <translation>Kein Element ist geöffnet.</translation>
    </message>
    <message>
        <source>An element was not closed.</source>
        <translation>Ein Element wurde nicht geschlossen.</translation>
    </message>
    <message>
        <source>The document has no root element.</source>
        <translation>Das Dokument hat kein Wurzelelement.</translation>
    </message>
</context>
<context>
    <name>HeartRateDialog</name>
    <message>
        <source>Heart-Rate Zones</source>
        <translation>Herzfrequenzzonen</translation>
    </message>
    <message>
        <source>Resting heart rate (bpm):</source>
        <translation>Ruhepuls (Schläge/min):</translation>
    </message>
    <message>
        <source>Maximum heart rate (bpm):</source>
        <translation>Maximalpuls (Schläge/min):</translation>
    </message>
    <message>
        <source>Estimate maximum (220 - age)</source>
        <translation>Maximum schätzen (220 - Alter)</translation>
    </message>
    <message>
        <source>Age:</source>
        <translation>Alter:</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>% of reserve</source>
        <translation>% der Reserve</translation>
    </message>
    <message>
        <source>Beats per minute</source>
        <translation>Schläge pro Minute</translation>
    </message>
</context>
<context>
    <name>OneRepMaxDialog</name>
    <message>
        <source>One-Rep Max</source>
        <translation>Maximalkraft (1RM)</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>lb</source>
        <translation>lb</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Einheit:</translation>
    </message>
    <message>
        <source>Weight lifted:</source>
        <translation>Bewegtes Gewicht:</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>Wiederholungen:</translation>
    </message>
    <message>
        <source>Epley:</source>
        <translation>Epley:</translation>
    </message>
    <message>
        <source>Brzycki:</source>
        <translation>Brzycki:</translation>
    </message>
    <message>
        <source>Percentages of the average of both:</source>
        <translation>Prozentwerte vom Mittel beider:</translation>
    </message>
    <message>
        <source>% 1RM</source>
        <translation>% 1RM</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
</context>
<context>
    <name>PlatesDialog</name>
    <message>
        <source>Plate Calculator</source>
        <translation>Scheibenrechner</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Einheit:</translation>
    </message>
    <message>
        <source>Target load:</source>
        <translation>Ziellast:</translation>
    </message>
    <message>
        <source>Bar:</source>
        <translation>Stange:</translation>
    </message>
    <message>
        <source>Plates on hand (both sides together)</source>
        <translation>Vorhandene Scheiben (beide Seiten zusammen)</translation>
    </message>
    <message>
        <source>the bar alone</source>
        <translation>nur die Stange</translation>
    </message>
    <message>
        <source>per side %1</source>
        <translation>je Seite %1</translation>
    </message>
    <message>
        <source>%1 %2 cannot be made with these plates.</source>
        <translation>%1 %2 lassen sich mit diesen Scheiben nicht zusammenstellen.</translation>
    </message>
    <message>
        <source>Nearest below: %1</source>
        <translation>Nächster Wert darunter: %1</translation>
    </message>
    <message>
        <source>Nearest above: %1</source>
        <translation>Nächster Wert darüber: %1</translation>
    </message>
</context>
<context>
    <name>RestTimerDialog</name>
    <message>
        <source>Rest Timer</source>
        <translation>Pausen-Timer</translation>
    </message>
    <message>
        <source>Custom (m:ss):</source>
        <translation>Eigene (m:ss):</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Festlegen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Enter a time such as 1:30 (minutes and seconds).</source>
        <translation>Geben Sie eine Zeit wie 1:30 ein (Minuten und Sekunden).</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Time&apos;s up!</source>
        <translation>Zeit abgelaufen!</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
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
    <message numerus="yes">
        <source>Contains %n images</source>
        <translation>
            <numerusform>Enthält %n Bild</numerusform>
            <numerusform>Enthält %n Bilder</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>toviBodyMass</name>
    <message>
        <source>Underweight</source>
        <translation>Untergewicht</translation>
    </message>
    <message>
        <source>Normal weight</source>
        <translation>Normalgewicht</translation>
    </message>
    <message>
        <source>Pre-obesity</source>
        <translation>Präadipositas</translation>
    </message>
    <message>
        <source>Obesity class I</source>
        <translation>Adipositas Grad I</translation>
    </message>
    <message>
        <source>Obesity class II</source>
        <translation>Adipositas Grad II</translation>
    </message>
    <message>
        <source>Obesity class III</source>
        <translation>Adipositas Grad III</translation>
    </message>
    <message>
        <source>Height and girths must be greater than zero.</source>
        <translation>Größe und Umfänge müssen größer als null sein.</translation>
    </message>
    <message>
        <source>The waist must be larger than the neck.</source>
        <translation>Die Taille muss größer als der Hals sein.</translation>
    </message>
    <message>
        <source>These measurements give no sensible estimate; check them.</source>
        <translation>Diese Maße ergeben keine sinnvolle Schätzung; bitte prüfen Sie sie.</translation>
    </message>
</context>
<context>
    <name>toviBuilderCommands</name>
    <message>
        <source>&amp;New Workout File...</source>
        <translation>&amp;Neue Trainingsdatei...</translation>
    </message>
    <message>
        <source>&amp;New Diet File...</source>
        <translation>&amp;Neue Ernährungsdatei...</translation>
    </message>
    <message>
        <source>&amp;Import Workout File...</source>
        <translation>Trainingsdatei &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Import Diet File...</source>
        <translation>Ernährungsdatei &amp;importieren...</translation>
    </message>
    <message>
        <source>Import &amp;Template...</source>
        <translation>&amp;Vorlage importieren...</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;Move To...</source>
        <translation>Verschieben &amp;nach...</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>New &amp;Folder...</source>
        <translation>Neuer &amp;Ordner...</translation>
    </message>
    <message>
        <source>Rena&amp;me Folder...</source>
        <translation>Ordner &amp;umbenennen...</translation>
    </message>
    <message>
        <source>De&amp;lete Folder</source>
        <translation>Ordner &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Resource Center...</source>
        <translation>&amp;Ressourcencenter...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Add &amp;Workout...</source>
        <translation>&amp;Training hinzufügen...</translation>
    </message>
    <message>
        <source>Add &amp;Meal...</source>
        <translation>&amp;Mahlzeit hinzufügen...</translation>
    </message>
    <message>
        <source>Modify &amp;Set Number...</source>
        <translation>&amp;Satzanzahl ändern...</translation>
    </message>
    <message>
        <source>Modify &amp;Serving Amount...</source>
        <translation>&amp;Portionsmenge ändern...</translation>
    </message>
    <message>
        <source>&amp;Delete Item</source>
        <translation>Element &amp;löschen</translation>
    </message>
    <message>
        <source>Move Exercise &amp;Up</source>
        <translation>Übung nach &amp;oben</translation>
    </message>
    <message>
        <source>Move Food Item &amp;Up</source>
        <translation>Lebensmittel nach &amp;oben</translation>
    </message>
    <message>
        <source>Move Exercise &amp;Down</source>
        <translation>Übung nach &amp;unten</translation>
    </message>
    <message>
        <source>Move Food Item &amp;Down</source>
        <translation>Lebensmittel nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Add to Favorites...</source>
        <translation>Zu &amp;Favoriten hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Add To...</source>
        <translation>&amp;Hinzufügen zu...</translation>
    </message>
    <message>
        <source>&amp;New Exercise...</source>
        <translation>&amp;Neue Übung...</translation>
    </message>
    <message>
        <source>&amp;New Food Item...</source>
        <translation>&amp;Neues Lebensmittel...</translation>
    </message>
    <message>
        <source>&amp;Delete Exercise...</source>
        <translation>Übung &amp;löschen...</translation>
    </message>
    <message>
        <source>&amp;Delete Food Item...</source>
        <translation>Lebensmittel &amp;löschen...</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>Neu l&amp;aden</translation>
    </message>
    <message>
        <source>&amp;Use Template</source>
        <translation>&amp;Vorlage verwenden</translation>
    </message>
    <message>
        <source>&amp;Delete &quot;%1&quot;...</source>
        <translation>„%1“ &amp;löschen...</translation>
    </message>
    <message>
        <source>&amp;Remove &quot;%1&quot; from Favorites...</source>
        <translation>„%1“ aus &amp;Favoriten entfernen...</translation>
    </message>
    <message>
        <source>&amp;Add &quot;%1&quot; to Favorites...</source>
        <translation>„%1“ zu &amp;Favoriten hinzufügen...</translation>
    </message>
</context>
<context>
    <name>toviBuilderDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>toviCalendarCommands</name>
    <message>
        <source>Add &amp;Workouts...</source>
        <translation>&amp;Trainings hinzufügen...</translation>
    </message>
    <message>
        <source>Add &amp;Meals...</source>
        <translation>&amp;Mahlzeiten hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Open Statistics Sheet...</source>
        <translation>Statistikblatt &amp;öffnen...</translation>
    </message>
    <message>
        <source>Edit &amp;Journal...</source>
        <translation>Tage&amp;buch bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Mark As Done</source>
        <translation>Als &amp;erledigt markieren</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>&amp;Go to Date...</source>
        <translation>&amp;Gehe zu Datum...</translation>
    </message>
    <message>
        <source>&amp;Delete All Events</source>
        <translation>&amp;Alle Ereignisse löschen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Ein&amp;fügen</translation>
    </message>
    <message>
        <source>&amp;Export Calendar...</source>
        <translation>Kalender e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Delete Favorite</source>
        <translation>Favorit &amp;löschen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Reminder</source>
        <translation>&amp;Erinnerung</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Mark As Not Done</source>
        <translation>Als &amp;nicht erledigt markieren</translation>
    </message>
    <message>
        <source>&amp;Open &quot;%1&quot;</source>
        <translation>„%1“ ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Open Favorite File</source>
        <translation>Favoritendatei ö&amp;ffnen</translation>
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
    <message numerus="yes">
        <source>%n Days selected</source>
        <translation>
            <numerusform>%n Tag ausgewählt</numerusform>
            <numerusform>%n Tage ausgewählt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>toviHeartRate</name>
    <message>
        <source>Enter resting and maximum heart rates between 1 and 250 beats per minute.</source>
        <translation>Geben Sie Ruhe- und Maximalpuls zwischen 1 und 250 Schlägen pro Minute ein.</translation>
    </message>
    <message>
        <source>The maximum heart rate must be above the resting heart rate.</source>
        <translation>Der Maximalpuls muss über dem Ruhepuls liegen.</translation>
    </message>
    <message>
        <source>Very light</source>
        <translation>Sehr leicht</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>Mäßig</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Intensiv</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximal</translation>
    </message>
</context>
<context>
    <name>toviHistoryCommands</name>
    <message>
        <source>Import Workout History</source>
        <translation>Trainingsverlauf importieren</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Workouts added to the calendar: %1
Exercises added to the library: %2
Values added to the statistics: %3</source>
        <translation>Trainings zum Kalender hinzugefügt: %1
Übungen zur Bibliothek hinzugefügt: %2
Werte zu den Statistiken hinzugefügt: %3</translation>
    </message>
</context>
<context>
    <name>toviHomePanels</name>
    <message>
        <source>Hello&lt;br&gt;%1</source>
        <translation>Hallo&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Add Picture</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Delete Picture</source>
        <translation>Bild löschen</translation>
    </message>
    <message>
        <source>Welcome to your home page. Select one of the links below to manage your information and preferences. You may also choose a link located on the navigation bar on the left.</source>
        <translation>Willkommen auf Ihrer Startseite. Wählen Sie einen der Links unten, um Ihre Angaben und Einstellungen zu verwalten. Sie können auch einen Link in der Navigationsleiste links wählen.</translation>
    </message>
    <message>
        <source>Profile Information</source>
        <translation>Profilinformationen</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Kennwort ändern</translation>
    </message>
    <message>
        <source>Profile Backup</source>
        <translation>Profilsicherung</translation>
    </message>
    <message>
        <source>Profile Options</source>
        <translation>Profiloptionen</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>My Reminders</source>
        <translation>Meine Erinnerungen</translation>
    </message>
    <message>
        <source>Quick Links</source>
        <translation>Schnellzugriff</translation>
    </message>
    <message>
        <source>Today&apos;s Statistics Sheet</source>
        <translation>Heutiges Statistikblatt</translation>
    </message>
    <message>
        <source>New Workout Routine</source>
        <translation>Neuer Trainingsablauf</translation>
    </message>
    <message>
        <source>New Statistic Report</source>
        <translation>Neuer Statistikbericht</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>by %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>No tool installed</source>
        <translation>Kein Werkzeug installiert</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
</context>
<context>
    <name>toviMainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Profile</source>
        <translation>&amp;Profil</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New Profile...</source>
        <translation>&amp;Neues Profil...</translation>
    </message>
    <message>
        <source>Restore &amp;Backup...</source>
        <translation>&amp;Sicherung wiederherstellen...</translation>
    </message>
    <message>
        <source>Profile &amp;Backup...</source>
        <translation>Profil&amp;sicherung...</translation>
    </message>
    <message>
        <source>Import Statistics...</source>
        <translation>Statistiken importieren...</translation>
    </message>
    <message>
        <source>Export Statistics...</source>
        <translation>Statistiken exportieren...</translation>
    </message>
    <message>
        <source>Log&amp;in...</source>
        <translation>&amp;Anmelden...</translation>
    </message>
    <message>
        <source>Log&amp;out</source>
        <translation>Ab&amp;melden</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>C&amp;alendar</source>
        <translation>&amp;Kalender</translation>
    </message>
    <message>
        <source>&amp;Workout Builder</source>
        <translation>&amp;Trainingsplaner</translation>
    </message>
    <message>
        <source>&amp;Diet Planner</source>
        <translation>&amp;Ernährungsplaner</translation>
    </message>
    <message>
        <source>Statisti&amp;c Reports</source>
        <translation>Statistik&amp;berichte</translation>
    </message>
    <message>
        <source>Photo Albums</source>
        <translation>Fotoalben</translation>
    </message>
    <message>
        <source>Profile &amp;Information...</source>
        <translation>Profil&amp;informationen...</translation>
    </message>
    <message>
        <source>Change Password...</source>
        <translation>Kennwort ändern...</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>Profiles Manager</source>
        <translation>Profilverwaltung</translation>
    </message>
    <message>
        <source>&amp;Resource Center</source>
        <translation>&amp;Ressourcencenter</translation>
    </message>
    <message>
        <source>&amp;Getting Started...</source>
        <translation>&amp;Erste Schritte...</translation>
    </message>
    <message>
        <source>Help Index...</source>
        <translation>Hilfeindex...</translation>
    </message>
    <message>
        <source>&amp;E-mail Technical Support...</source>
        <translation>&amp;Technischer Support per E-Mail...</translation>
    </message>
    <message>
        <source>Zelmora &amp;Web Site...</source>
        <translation>Zelmora-&amp;Website...</translation>
    </message>
    <message>
        <source>Check For Updates...</source>
        <translation>Nach Updates suchen...</translation>
    </message>
    <message>
        <source>&amp;About Toviplan</source>
        <translation>Ü&amp;ber Toviplan</translation>
    </message>
    <message>
        <source>Import Workout History...</source>
        <translation>Trainingsverlauf importieren...</translation>
    </message>
</context>
<context>
    <name>toviPages</name>
    <message>
        <source>Calendar information</source>
        <translation>Kalenderinformationen</translation>
    </message>
    <message>
        <source>Library information</source>
        <translation>Bibliotheksinformationen</translation>
    </message>
    <message>
        <source>File information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Statistic report</source>
        <translation>Statistikbericht</translation>
    </message>
    <message>
        <source>Resource Center</source>
        <translation>Ressourcencenter</translation>
    </message>
    <message>
        <source>Photo albums</source>
        <translation>Fotoalben</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Toviplan Guides</source>
        <translation>Toviplan-Ratgeber</translation>
    </message>
    <message>
        <source>Toviplan</source>
        <translation>Toviplan</translation>
    </message>
    <message>
        <source>Resources Center</source>
        <translation>Ressourcencenter</translation>
    </message>
    <message>
        <source>Guides to every part of Toviplan, and more online.</source>
        <translation>Ratgeber zu allen Bereichen von Toviplan und mehr im Internet.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Reminders, latest statistics, quick links and tools at a glance.</source>
        <translation>Erinnerungen, neueste Statistiken, Schnellzugriffe und Werkzeuge auf einen Blick.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Schedule workouts and meals, set reminders and record each day.</source>
        <translation>Planen Sie Trainings und Mahlzeiten, setzen Sie Erinnerungen und halten Sie jeden Tag fest.</translation>
    </message>
    <message>
        <source>Workout Builder</source>
        <translation>Trainingsplaner</translation>
    </message>
    <message>
        <source>Build routines from templates and the exercise library, set by set.</source>
        <translation>Stellen Sie Trainingsprogramme aus Vorlagen und der Übungsbibliothek zusammen, Satz für Satz.</translation>
    </message>
    <message>
        <source>Diet Planner</source>
        <translation>Ernährungsplaner</translation>
    </message>
    <message>
        <source>Compose diet plans from the food library, with the totals of each meal.</source>
        <translation>Stellen Sie Ernährungspläne aus der Lebensmittelbibliothek zusammen, mit den Summen jeder Mahlzeit.</translation>
    </message>
    <message>
        <source>Statistic Reports</source>
        <translation>Statistikberichte</translation>
    </message>
    <message>
        <source>Tables and charts of your measurements over any range of dates.</source>
        <translation>Tabellen und Diagramme Ihrer Messwerte für jeden beliebigen Zeitraum.</translation>
    </message>
    <message>
        <source>Photo Albums</source>
        <translation>Fotoalben</translation>
    </message>
    <message>
        <source>Progress photos kept in albums and played back as a slide show.</source>
        <translation>Fortschrittsfotos, in Alben aufbewahrt und als Diashow abgespielt.</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>New User? Get Started here!</source>
        <translation>Neu hier? Erste Schritte finden Sie hier!</translation>
    </message>
    <message>
        <source>– from your first profile to your first workout</source>
        <translation>– vom ersten Profil bis zum ersten Training</translation>
    </message>
    <message>
        <source>Online guides</source>
        <translation>Ratgeber im Internet</translation>
    </message>
    <message>
        <source>– training and nutrition articles</source>
        <translation>– Artikel zu Training und Ernährung</translation>
    </message>
    <message>
        <source>Templates and add-ons</source>
        <translation>Vorlagen und Erweiterungen</translation>
    </message>
    <message>
        <source>– workout and diet templates, tools</source>
        <translation>– Trainings- und Ernährungsvorlagen, Werkzeuge</translation>
    </message>
    <message>
        <source>Technical support</source>
        <translation>Technischer Support</translation>
    </message>
    <message>
        <source>– questions and answers, contact</source>
        <translation>– Fragen und Antworten, Kontakt</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Welcome to Toviplan</source>
        <translation>Willkommen bei Toviplan</translation>
    </message>
    <message>
        <source>Plan, record and follow your training and nutrition.</source>
        <translation>Planen, erfassen und verfolgen Sie Ihr Training und Ihre Ernährung.</translation>
    </message>
    <message>
        <source>Create a new profile</source>
        <translation>Ein neues Profil anlegen</translation>
    </message>
    <message>
        <source>Create a profile</source>
        <translation>Profil anlegen</translation>
    </message>
    <message>
        <source>If you do not have a profile, use this link to create one.</source>
        <translation>Wenn Sie noch kein Profil haben, legen Sie über diesen Link eines an.</translation>
    </message>
    <message>
        <source>Access your profile</source>
        <translation>Auf Ihr Profil zugreifen</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Login to access your profile.</source>
        <translation>Melden Sie sich an, um auf Ihr Profil zuzugreifen.</translation>
    </message>
    <message>
        <source>Toviplan on the web</source>
        <translation>Toviplan im Internet</translation>
    </message>
    <message>
        <source>– news, tips and add-ons</source>
        <translation>– Neuigkeiten, Tipps und Erweiterungen</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>HISTORY</source>
        <translation>VERLAUF</translation>
    </message>
    <message>
        <source>Go to your home page</source>
        <translation>Zu Ihrer Startseite wechseln</translation>
    </message>
    <message>
        <source>Learn the first steps</source>
        <translation>Die ersten Schritte lernen</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>Open the help index</source>
        <translation>Den Hilfeindex öffnen</translation>
    </message>
    <message>
        <source>Toviplan Help</source>
        <translation>Toviplan-Hilfe</translation>
    </message>
    <message>
        <source>Check for a newer version</source>
        <translation>Nach einer neueren Version suchen</translation>
    </message>
    <message>
        <source>Toviplan Updates</source>
        <translation>Toviplan-Updates</translation>
    </message>
</context>
<context>
    <name>toviReportCommands</name>
    <message>
        <source>New &amp;Report...</source>
        <translation>Neuer &amp;Bericht...</translation>
    </message>
    <message>
        <source>New &amp;Chart...</source>
        <translation>Neues &amp;Diagramm...</translation>
    </message>
    <message>
        <source>Pr&amp;operties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>E&amp;xportieren</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>toviReportPage</name>
    <message>
        <source>No Report selected</source>
        <translation>Kein Bericht ausgewählt</translation>
    </message>
    <message>
        <source>Select a report in the &lt;b&gt;Reports List&lt;/b&gt; or &lt;a href=&apos;app:newreport&apos;&gt;click here&lt;/a&gt; to create a new report.</source>
        <translation>Wählen Sie einen Bericht in der &lt;b&gt;Berichtsliste&lt;/b&gt; oder &lt;a href=&apos;app:newreport&apos;&gt;klicken Sie hier&lt;/a&gt;, um einen neuen Bericht anzulegen.</translation>
    </message>
    <message>
        <source>Error : Cannot Load Report</source>
        <translation>Fehler : Bericht kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Export Report</source>
        <translation>Bericht exportieren</translation>
    </message>
    <message>
        <source>Print Report</source>
        <translation>Bericht drucken</translation>
    </message>
    <message>
        <source>Refresh Report</source>
        <translation>Bericht aktualisieren</translation>
    </message>
    <message>
        <source>Delete Report</source>
        <translation>Bericht löschen</translation>
    </message>
    <message>
        <source>generated %1</source>
        <translation>erstellt %1</translation>
    </message>
</context>
<context>
    <name>toviTools</name>
    <message>
        <source>BMI &amp; Body Fat</source>
        <translation>BMI &amp; Körperfett</translation>
    </message>
    <message>
        <source>Body-mass index with its category and a body-fat estimate (U.S. Navy).</source>
        <translation>Body-Mass-Index mit seiner Einstufung und eine Körperfettschätzung (U.S. Navy).</translation>
    </message>
    <message>
        <source>Heart-Rate Zones</source>
        <translation>Herzfrequenzzonen</translation>
    </message>
    <message>
        <source>Five training zones from the resting and maximum heart rates (Karvonen).</source>
        <translation>Fünf Trainingszonen aus Ruhe- und Maximalpuls (Karvonen).</translation>
    </message>
    <message>
        <source>One-Rep Max</source>
        <translation>Maximalkraft (1RM)</translation>
    </message>
    <message>
        <source>Estimates the one-repetition maximum from a set (Epley and Brzycki).</source>
        <translation>Schätzt die Maximalkraft für eine Wiederholung aus einem Satz (Epley und Brzycki).</translation>
    </message>
    <message>
        <source>Plate Calculator</source>
        <translation>Scheibenrechner</translation>
    </message>
    <message>
        <source>The plates for each side of the bar to reach a target load.</source>
        <translation>Die Scheiben für jede Seite der Stange, um eine Ziellast zu erreichen.</translation>
    </message>
    <message>
        <source>Rest Timer</source>
        <translation>Pausen-Timer</translation>
    </message>
    <message>
        <source>Counts down the rest between sets and beeps at zero.</source>
        <translation>Zählt die Pause zwischen den Sätzen herunter und piept bei null.</translation>
    </message>
</context>
<context>
    <name>toviUpdateCommands</name>
    <message>
        <source>Checking for updates...</source>
        <translation>Nach Updates wird gesucht...</translation>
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
