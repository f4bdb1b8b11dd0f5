<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Pictures made by this project&apos;s own generator</source>
        <translation>Die Bilder stammen vom eigenen Generator dieses Projekts</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Jan %1</source>
        <translation>%1. Jan</translation>
    </message>
    <message>
        <source>Feb %1</source>
        <translation>%1. Feb</translation>
    </message>
    <message>
        <source>Mar %1</source>
        <translation>%1. Mär</translation>
    </message>
    <message>
        <source>Apr %1</source>
        <translation>%1. Apr</translation>
    </message>
    <message>
        <source>May %1</source>
        <translation>%1. Mai</translation>
    </message>
    <message>
        <source>Jun %1</source>
        <translation>%1. Jun</translation>
    </message>
    <message>
        <source>Jul %1</source>
        <translation>%1. Jul</translation>
    </message>
    <message>
        <source>Aug %1</source>
        <translation>%1. Aug</translation>
    </message>
    <message>
        <source>Sep %1</source>
        <translation>%1. Sep</translation>
    </message>
    <message>
        <source>Oct %1</source>
        <translation>%1. Okt</translation>
    </message>
    <message>
        <source>Nov %1</source>
        <translation>%1. Nov</translation>
    </message>
    <message>
        <source>Dec %1</source>
        <translation>%1. Dez</translation>
    </message>
</context>
<context>
    <name>ClassOverviewWindow</name>
    <message>
        <source>Class Overview</source>
        <translation>Klassenübersicht</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>&amp;Login:</source>
        <translation>&amp;Anmeldename:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>%1 - Class Overview</source>
        <translation>%1 - Klassenübersicht</translation>
    </message>
    <message>
        <source>Error rate of each key, last %1 days</source>
        <translation>Fehlerquote jeder Taste, letzte %1 Tage</translation>
    </message>
    <message>
        <source>Speed, last %1 days</source>
        <translation>Geschwindigkeit, letzte %1 Tage</translation>
    </message>
    <message>
        <source>Class Overview - Orvanta Tavrin</source>
        <translation>Klassenübersicht - Orvanta Tavrin</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>C&amp;lass:</source>
        <translation>K&amp;lasse:</translation>
    </message>
    <message>
        <source>Learner</source>
        <translation>Lernende(r)</translation>
    </message>
    <message>
        <source>Entry reached</source>
        <translation>Erreichte Übung</translation>
    </message>
    <message>
        <source>Speed, last 7 days</source>
        <translation>Geschwindigkeit, letzte 7 Tage</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Tendenz</translation>
    </message>
    <message>
        <source>Error rate</source>
        <translation>Fehlerquote</translation>
    </message>
    <message>
        <source>Minutes this week</source>
        <translation>Minuten diese Woche</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Zuletzt gesehen</translation>
    </message>
    <message>
        <source>Open a learner&apos;s row to see their keys and speed.</source>
        <translation>Öffnen Sie die Zeile eines Lernenden, um seine Tasten und seine Geschwindigkeit zu sehen.</translation>
    </message>
    <message>
        <source>Keys the class mistypes most, last %1 days</source>
        <translation>Tasten, bei denen sich die Klasse am häufigsten vertippt, letzte %1 Tage</translation>
    </message>
    <message>
        <source>The classes could not be read: %1</source>
        <translation>Die Klassen konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>You teach no class on this server.</source>
        <translation>Sie unterrichten auf diesem Server keine Klasse.</translation>
    </message>
    <message>
        <source>The class could not be read: %1</source>
        <translation>Die Klasse konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>The class has no learners yet.</source>
        <translation>Die Klasse hat noch keine Lernenden.</translation>
    </message>
    <message>
        <source>The learner&apos;s lines could not be read: %1</source>
        <translation>Die Zeilen des Lernenden konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Export Class Overview</source>
        <translation>Klassenübersicht exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The table was written to %1.</source>
        <translation>Die Tabelle wurde in %1 geschrieben.</translation>
    </message>
    <message>
        <source>it is not a file that can be replaced</source>
        <translation>es ist keine Datei, die ersetzt werden kann</translation>
    </message>
    <message>
        <source>The table could not be written to %1: %2</source>
        <translation>Die Tabelle konnte nicht in %1 geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Course</name>
    <message>
        <source>Lesson 1 - home row</source>
        <translation>Lektion 1 - Grundreihe</translation>
    </message>
    <message>
        <source>Lesson 2 - home row</source>
        <translation>Lektion 2 - Grundreihe</translation>
    </message>
    <message>
        <source>Lesson 3 - top row</source>
        <translation>Lektion 3 - obere Reihe</translation>
    </message>
    <message>
        <source>Lesson 4 - top row</source>
        <translation>Lektion 4 - obere Reihe</translation>
    </message>
    <message>
        <source>Lesson 5 - bottom row</source>
        <translation>Lektion 5 - untere Reihe</translation>
    </message>
    <message>
        <source>Lesson 6 - bottom row</source>
        <translation>Lektion 6 - untere Reihe</translation>
    </message>
    <message>
        <source>Lesson 7 - number row</source>
        <translation>Lektion 7 - Zahlenreihe</translation>
    </message>
    <message>
        <source>Lesson 8 - number row</source>
        <translation>Lektion 8 - Zahlenreihe</translation>
    </message>
    <message>
        <source>Lesson 9 - home row</source>
        <translation>Lektion 9 - Grundreihe</translation>
    </message>
    <message>
        <source>Lesson 10 - home row</source>
        <translation>Lektion 10 - Grundreihe</translation>
    </message>
    <message>
        <source>Lesson 11 - top row</source>
        <translation>Lektion 11 - obere Reihe</translation>
    </message>
    <message>
        <source>Lesson 12 - top row</source>
        <translation>Lektion 12 - obere Reihe</translation>
    </message>
    <message>
        <source>Lesson 13 - bottom row</source>
        <translation>Lektion 13 - untere Reihe</translation>
    </message>
    <message>
        <source>Lesson 14 - bottom row</source>
        <translation>Lektion 14 - untere Reihe</translation>
    </message>
    <message>
        <source>Lesson 15 - other symbols</source>
        <translation>Lektion 15 - weitere Zeichen</translation>
    </message>
    <message>
        <source>Lesson 16 - other symbols</source>
        <translation>Lektion 16 - weitere Zeichen</translation>
    </message>
    <message>
        <source>Lesson 17 - other symbols</source>
        <translation>Lektion 17 - weitere Zeichen</translation>
    </message>
    <message>
        <source>Lesson 18 - other symbols</source>
        <translation>Lektion 18 - weitere Zeichen</translation>
    </message>
    <message>
        <source>Lesson 19 - other symbols</source>
        <translation>Lektion 19 - weitere Zeichen</translation>
    </message>
    <message>
        <source>Lesson 20 - other symbols</source>
        <translation>Lektion 20 - weitere Zeichen</translation>
    </message>
    <message>
        <source>Test - 100</source>
        <translation>Test - 100</translation>
    </message>
    <message>
        <source>Test - 125</source>
        <translation>Test - 125</translation>
    </message>
    <message>
        <source>Test - 150</source>
        <translation>Test - 150</translation>
    </message>
    <message>
        <source>Test - 175</source>
        <translation>Test - 175</translation>
    </message>
    <message>
        <source>Test - 200</source>
        <translation>Test - 200</translation>
    </message>
    <message>
        <source>Test - 225</source>
        <translation>Test - 225</translation>
    </message>
    <message>
        <source>Test - 250</source>
        <translation>Test - 250</translation>
    </message>
    <message>
        <source>Test - 275</source>
        <translation>Test - 275</translation>
    </message>
    <message>
        <source>Test - 300</source>
        <translation>Test - 300</translation>
    </message>
    <message>
        <source>Test - 325</source>
        <translation>Test - 325</translation>
    </message>
    <message>
        <source>Test - 350</source>
        <translation>Test - 350</translation>
    </message>
    <message>
        <source>Test - 375</source>
        <translation>Test - 375</translation>
    </message>
    <message>
        <source>Test - 400</source>
        <translation>Test - 400</translation>
    </message>
    <message>
        <source>Test - 425</source>
        <translation>Test - 425</translation>
    </message>
    <message>
        <source>Test - 450</source>
        <translation>Test - 450</translation>
    </message>
    <message>
        <source>Test - 475</source>
        <translation>Test - 475</translation>
    </message>
    <message>
        <source>Test - 500</source>
        <translation>Test - 500</translation>
    </message>
    <message>
        <source>Test - 525</source>
        <translation>Test - 525</translation>
    </message>
    <message>
        <source>Test - 550</source>
        <translation>Test - 550</translation>
    </message>
    <message>
        <source>Test - 575</source>
        <translation>Test - 575</translation>
    </message>
    <message>
        <source>Weak Spots</source>
        <translation>Schwachstellen</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Images folder:</source>
        <translation>Bilderordner:</translation>
    </message>
    <message>
        <source>Daily Goal</source>
        <translation>Tagesziel</translation>
    </message>
    <message>
        <source>Minutes of typing a day (0 for no goal):</source>
        <translation>Minuten Tippen am Tag (0 für kein Ziel):</translation>
    </message>
    <message>
        <source>Join a Class</source>
        <translation>Einer Klasse beitreten</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>Texts and books</source>
        <translation>Texte und Bücher</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Open Text</source>
        <translation>Text öffnen</translation>
    </message>
    <message>
        <source>Join &amp;code:</source>
        <translation>&amp;Beitrittscode:</translation>
    </message>
</context>
<context>
    <name>KeyboardDialog</name>
    <message>
        <source>Other Keyboard</source>
        <translation>Andere Tastatur</translation>
    </message>
    <message>
        <source>Search by name, layout, variant or language</source>
        <translation>Nach Name, Belegung, Variante oder Sprache suchen</translation>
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
        <source>This desktop&apos;s keyboard: %1</source>
        <translation>Tastatur dieses Desktops: %1</translation>
    </message>
    <message>
        <source>This keyboard is written right to left: its course is not yet taught.</source>
        <translation>Mit dieser Tastatur wird von rechts nach links geschrieben: Ein Kurs dafür wird noch nicht angeboten.</translation>
    </message>
    <message>
        <source>This keyboard is meant for an input method: its course is not yet taught.</source>
        <translation>Diese Tastatur ist für eine Eingabemethode gedacht: Ein Kurs dafür wird noch nicht angeboten.</translation>
    </message>
    <message>
        <source>No keyboard matches the search.</source>
        <translation>Keine Tastatur passt zur Suche.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Lessons</source>
        <translation>&amp;Lektionen</translation>
    </message>
    <message>
        <source>&amp;Improving</source>
        <translation>&amp;Tempotraining</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Layout - United States - &amp;Dworak</source>
        <translation>Tastaturbelegung - USA - &amp;Dvorak</translation>
    </message>
    <message>
        <source>Layout - United States - &amp;Standard</source>
        <translation>Tastaturbelegung - USA - &amp;Standard</translation>
    </message>
    <message>
        <source>Layout - &amp;Russian</source>
        <translation>Tastaturbelegung - &amp;Russisch</translation>
    </message>
    <message>
        <source>Layout - German - &amp;QWERTZ</source>
        <translation>Tastaturbelegung - Deutsch - &amp;QWERTZ</translation>
    </message>
    <message>
        <source>Layout - French - &amp;AZERTY</source>
        <translation>Tastaturbelegung - Französisch - &amp;AZERTY</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>1 Home Row</source>
        <translation>1 Grundreihe</translation>
    </message>
    <message>
        <source>2 Home Row - improving</source>
        <translation>2 Grundreihe - Festigung</translation>
    </message>
    <message>
        <source>3 Top Row</source>
        <translation>3 Obere Reihe</translation>
    </message>
    <message>
        <source>4 Top Row - improving</source>
        <translation>4 Obere Reihe - Festigung</translation>
    </message>
    <message>
        <source>5 Bottom Row</source>
        <translation>5 Untere Reihe</translation>
    </message>
    <message>
        <source>6 Bottom Row - improving</source>
        <translation>6 Untere Reihe - Festigung</translation>
    </message>
    <message>
        <source>7 Number Row</source>
        <translation>7 Zahlenreihe</translation>
    </message>
    <message>
        <source>8 Number Row - improving</source>
        <translation>8 Zahlenreihe - Festigung</translation>
    </message>
    <message>
        <source>9 Home Row</source>
        <translation>9 Grundreihe</translation>
    </message>
    <message>
        <source>10 Home Row - improving</source>
        <translation>10 Grundreihe - Festigung</translation>
    </message>
    <message>
        <source>11 Top Row</source>
        <translation>11 Obere Reihe</translation>
    </message>
    <message>
        <source>12 Top Row - improving</source>
        <translation>12 Obere Reihe - Festigung</translation>
    </message>
    <message>
        <source>13 Bottom Row</source>
        <translation>13 Untere Reihe</translation>
    </message>
    <message>
        <source>14 Bottom Row - improving</source>
        <translation>14 Untere Reihe - Festigung</translation>
    </message>
    <message>
        <source>15 Other Symbols</source>
        <translation>15 Weitere Zeichen</translation>
    </message>
    <message>
        <source>16 Other Symbols - improving</source>
        <translation>16 Weitere Zeichen - Festigung</translation>
    </message>
    <message>
        <source>17 Other Symbols</source>
        <translation>17 Weitere Zeichen</translation>
    </message>
    <message>
        <source>18 Other Symbols - improving</source>
        <translation>18 Weitere Zeichen - Festigung</translation>
    </message>
    <message>
        <source>19 Other Symbols</source>
        <translation>19 Weitere Zeichen</translation>
    </message>
    <message>
        <source>20 Other Symbols - improving</source>
        <translation>20 Weitere Zeichen - Festigung</translation>
    </message>
    <message>
        <source>&amp;100 symbols per minute</source>
        <translation>&amp;100 Anschläge pro Minute</translation>
    </message>
    <message>
        <source>&amp;200 symbols per minute</source>
        <translation>&amp;200 Anschläge pro Minute</translation>
    </message>
    <message>
        <source>&amp;300 symbols per minute</source>
        <translation>&amp;300 Anschläge pro Minute</translation>
    </message>
    <message>
        <source>&amp;400 symbols per minute</source>
        <translation>&amp;400 Anschläge pro Minute</translation>
    </message>
    <message>
        <source>&amp;500 symbols per minute</source>
        <translation>&amp;500 Anschläge pro Minute</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>&amp;Keyboard	F2</source>
        <translation>&amp;Tastatur	F2</translation>
    </message>
    <message>
        <source>&amp;Image	F3</source>
        <translation>&amp;Bild	F3</translation>
    </message>
    <message>
        <source>&amp;Next Image	F4</source>
        <translation>&amp;Nächstes Bild	F4</translation>
    </message>
    <message>
        <source>Images &amp;Folder...</source>
        <translation>Bil&amp;derordner...</translation>
    </message>
    <message>
        <source>So&amp;und</source>
        <translation>T&amp;on</translation>
    </message>
    <message>
        <source>Mark &amp;Wrong Keys</source>
        <translation>&amp;Falsche Tasten markieren</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Orvanta Tavrin Home &amp;Page</source>
        <translation>&amp;Homepage von Orvanta Tavrin</translation>
    </message>
    <message>
        <source>&amp;About Orvanta Tavrin...</source>
        <translation>Ü&amp;ber Orvanta Tavrin...</translation>
    </message>
    <message>
        <source>S&amp;tatistics...	F5</source>
        <translation>Stat&amp;istik...	F5</translation>
    </message>
    <message>
        <source>Daily &amp;Goal...</source>
        <translation>Tages&amp;ziel...</translation>
    </message>
    <message>
        <source>Join a &amp;Class...</source>
        <translation>Einer &amp;Klasse beitreten...</translation>
    </message>
    <message>
        <source>Open &amp;Text...	Ctrl+O</source>
        <translation>&amp;Text öffnen...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Recent Texts</source>
        <translation>&amp;Zuletzt geöffnete Texte</translation>
    </message>
    <message>
        <source>%1 (%2%)</source>
        <translation>%1 (%2 %)</translation>
    </message>
    <message>
        <source>Layout - &amp;Other Keyboard...</source>
        <translation>Tastaturbelegung - A&amp;ndere Tastatur...</translation>
    </message>
    <message>
        <source>Leave the &amp;Class</source>
        <translation>&amp;Klasse verlassen</translation>
    </message>
    <message>
        <source>Practise &amp;Weak Spots	F6</source>
        <translation>&amp;Schwachstellen üben	F6</translation>
    </message>
    <message>
        <source>Class &amp;Overview...</source>
        <translation>Klassen&amp;übersicht...</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>error loading line index</source>
        <translation>Fehler beim Laden der Zeilennummer</translation>
    </message>
    <message>
        <source>error loading account&apos;s name</source>
        <translation>Fehler beim Laden des Kontonamens</translation>
    </message>
    <message>
        <source>error loading Layout Path</source>
        <translation>Fehler beim Laden der Tastaturbelegung</translation>
    </message>
    <message>
        <source>error loading account&apos;s active flag</source>
        <translation>Fehler beim Laden des Aktiv-Kennzeichens des Kontos</translation>
    </message>
    <message>
        <source>error loading account&apos;s level id</source>
        <translation>Fehler beim Laden der Lektionsnummer des Kontos</translation>
    </message>
    <message>
        <source>error reading file</source>
        <translation>Fehler beim Lesen der Datei</translation>
    </message>
    <message>
        <source>error get file size</source>
        <translation>Fehler beim Ermitteln der Dateigröße</translation>
    </message>
    <message>
        <source>error allocate</source>
        <translation>Fehler beim Reservieren von Speicher</translation>
    </message>
    <message>
        <source>error reading</source>
        <translation>Fehler beim Lesen</translation>
    </message>
    <message>
        <source>%1; your progress will not be saved this time</source>
        <translation>%1; Ihr Fortschritt wird diesmal nicht gespeichert</translation>
    </message>
    <message>
        <source>the progress file is read-only (%1); your progress will not be saved this time</source>
        <translation>Die Fortschrittsdatei ist schreibgeschützt (%1); Ihr Fortschritt wird diesmal nicht gespeichert</translation>
    </message>
    <message>
        <source>the progress file could not be read; it was kept as %1 and a new one was started</source>
        <translation>Die Fortschrittsdatei konnte nicht gelesen werden; sie wurde als %1 aufbewahrt und eine neue angelegt</translation>
    </message>
    <message>
        <source>the progress file could not be read; it was kept as %1, but a new one could not be started: %2; your progress will not be saved this time</source>
        <translation>Die Fortschrittsdatei konnte nicht gelesen werden; sie wurde als %1 aufbewahrt, aber eine neue konnte nicht angelegt werden: %2; Ihr Fortschritt wird diesmal nicht gespeichert</translation>
    </message>
    <message>
        <source>your progress could not be saved: %1</source>
        <translation>Ihr Fortschritt konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>your progress could not be saved: the progress file is read-only (%1)</source>
        <translation>Ihr Fortschritt konnte nicht gespeichert werden: Die Fortschrittsdatei ist schreibgeschützt (%1)</translation>
    </message>
    <message>
        <source>your progress could not be saved: another program kept the progress file locked (%1)</source>
        <translation>Ihr Fortschritt konnte nicht gespeichert werden: Ein anderes Programm hielt die Fortschrittsdatei gesperrt (%1)</translation>
    </message>
    <message>
        <source>your progress could not be saved: the progress file could not be written: %1 (%2)</source>
        <translation>Ihr Fortschritt konnte nicht gespeichert werden: Die Fortschrittsdatei konnte nicht geschrieben werden: %1 (%2)</translation>
    </message>
    <message>
        <source>The guide could not be opened. Open this file in a web browser:
%1</source>
        <translation>Die Anleitung konnte nicht geöffnet werden. Öffnen Sie diese Datei in einem Webbrowser:
%1</translation>
    </message>
    <message>
        <source>The home page could not be opened. Open this address in a web browser:
%1</source>
        <translation>Die Homepage konnte nicht geöffnet werden. Öffnen Sie diese Adresse in einem Webbrowser:
%1</translation>
    </message>
    <message>
        <source>the typing history could not be read; it was kept as %1 and a new one was started</source>
        <translation>Der Tippverlauf konnte nicht gelesen werden; er wurde als %1 aufbewahrt und ein neuer angelegt</translation>
    </message>
    <message>
        <source>it is a database of another program</source>
        <translation>es ist eine Datenbank eines anderen Programms</translation>
    </message>
    <message>
        <source>it was written by another version of the program</source>
        <translation>sie wurde von einer anderen Version des Programms geschrieben</translation>
    </message>
    <message>
        <source>its tables are not the settings tables</source>
        <translation>ihre Tabellen sind nicht die der Einstellungen</translation>
    </message>
    <message>
        <source>cannot open the settings file</source>
        <translation>die Einstellungsdatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the settings file is not a settings database</source>
        <translation>die Einstellungsdatei ist keine Einstellungsdatenbank</translation>
    </message>
    <message>
        <source>the settings file is damaged</source>
        <translation>die Einstellungsdatei ist beschädigt</translation>
    </message>
    <message>
        <source>no home folder</source>
        <translation>kein Benutzerordner</translation>
    </message>
    <message>
        <source>a name is stored apart from the form it is found by</source>
        <translation>ein Name ist getrennt von der Form gespeichert, unter der er gefunden wird</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>no line has been kept yet</source>
        <translation>es wurde noch keine Zeile gespeichert</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program</source>
        <translation>sie wurde von einer neueren Version des Programms geschrieben</translation>
    </message>
    <message>
        <source>it was written by an older version; start the trainer once to bring it up to date</source>
        <translation>sie wurde von einer älteren Version geschrieben; starten Sie den Trainer einmal, um sie zu aktualisieren</translation>
    </message>
    <message>
        <source>cannot open the history file</source>
        <translation>die Verlaufsdatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the history file is not a typing history</source>
        <translation>die Verlaufsdatei ist kein Tippverlauf</translation>
    </message>
    <message>
        <source>the history file is damaged</source>
        <translation>die Verlaufsdatei ist beschädigt</translation>
    </message>
    <message>
        <source>the history file is of a newer version</source>
        <translation>die Verlaufsdatei stammt von einer neueren Version</translation>
    </message>
    <message>
        <source>the typing history could not be read; it was kept as %1, but a new one could not be started: %2</source>
        <translation>Der Tippverlauf konnte nicht gelesen werden; er wurde als %1 aufbewahrt, aber ein neuer konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>%1; it could not be moved aside, so no history is kept</source>
        <translation>%1; sie konnte nicht beiseitegelegt werden, daher wird kein Verlauf geführt</translation>
    </message>
    <message>
        <source>its tables are not the history&apos;s tables</source>
        <translation>ihre Tabellen sind nicht die des Verlaufs</translation>
    </message>
    <message>
        <source>Typed lines are not being kept in the history: %1. They are held in memory and tried again.</source>
        <translation>Getippte Zeilen werden nicht im Tippverlauf gespeichert: %1. Sie bleiben im Speicher, und es wird erneut versucht.</translation>
    </message>
    <message>
        <source>cannot open the class file</source>
        <translation>die Klassendatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the class file is not the trainer&apos;s</source>
        <translation>die Klassendatei gehört nicht zum Trainer</translation>
    </message>
    <message>
        <source>the class file is damaged</source>
        <translation>die Klassendatei ist beschädigt</translation>
    </message>
    <message>
        <source>the class file is of a newer version</source>
        <translation>die Klassendatei stammt von einer neueren Version</translation>
    </message>
    <message>
        <source>its tables are not the class file&apos;s tables</source>
        <translation>ihre Tabellen sind nicht die der Klassendatei</translation>
    </message>
    <message>
        <source>no class has been joined yet</source>
        <translation>es wurde noch keiner Klasse beigetreten</translation>
    </message>
    <message>
        <source>That join code is not known.</source>
        <translation>Dieser Beitrittscode ist nicht bekannt.</translation>
    </message>
    <message>
        <source>That join code has been used already.</source>
        <translation>Dieser Beitrittscode wurde bereits verwendet.</translation>
    </message>
    <message>
        <source>That join code has expired; ask for a new one.</source>
        <translation>Dieser Beitrittscode ist abgelaufen; bitten Sie um einen neuen.</translation>
    </message>
    <message>
        <source>Too many wrong codes from here; try again in 15 minutes.</source>
        <translation>Zu viele falsche Codes von hier; versuchen Sie es in 15 Minuten erneut.</translation>
    </message>
    <message>
        <source>The class server cannot be reached:
%1</source>
        <translation>Der Klassenserver ist nicht erreichbar:
%1</translation>
    </message>
    <message>
        <source>Joining the class failed:
%1</source>
        <translation>Der Beitritt zur Klasse ist fehlgeschlagen:
%1</translation>
    </message>
    <message>
        <source>The keyboards of this desktop cannot be listed (%1). The current layout stays.</source>
        <translation>Die Tastaturen dieses Desktops können nicht aufgelistet werden (%1). Die aktuelle Tastaturbelegung bleibt.</translation>
    </message>
    <message>
        <source>No course could be built for the keyboard %1 (%2). The current layout stays.</source>
        <translation>Für die Tastatur %1 konnte kein Kurs erstellt werden (%2). Die aktuelle Tastaturbelegung bleibt.</translation>
    </message>
    <message>
        <source>The history of this keyboard is too short to find weak spots. Type a few more lines first.</source>
        <translation>Der Verlauf dieser Tastatur ist zu kurz, um Schwachstellen zu finden. Tippen Sie zuerst noch ein paar Zeilen.</translation>
    </message>
    <message>
        <source>Signing in to the class server failed:
%1</source>
        <translation>Die Anmeldung am Klassenserver ist fehlgeschlagen:
%1</translation>
    </message>
</context>
<context>
    <name>OwnText</name>
    <message>
        <source>%1 is a folder, not a text.</source>
        <translation>%1 ist ein Ordner, kein Text.</translation>
    </message>
    <message>
        <source>Pasted text</source>
        <translation>Eingefügter Text</translation>
    </message>
    <message>
        <source>%1 holds nothing your keyboard can type.</source>
        <translation>%1 enthält nichts, was Ihre Tastatur tippen kann.</translation>
    </message>
    <message>
        <source>%1 names a file outside the archive: it is not opened.</source>
        <translation>%1 verweist auf eine Datei außerhalb des Archivs: es wird nicht geöffnet.</translation>
    </message>
    <message>
        <source>%1 is locked against copying (DRM): it cannot be opened.</source>
        <translation>%1 ist gegen Kopieren gesperrt (DRM): es kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>%1 would unpack to more than 64 MiB: it is not opened.</source>
        <translation>%1 würde entpackt mehr als 64 MiB ergeben: es wird nicht geöffnet.</translation>
    </message>
    <message>
        <source>%1 is damaged: it could not be read as a book.</source>
        <translation>%1 ist beschädigt: es konnte nicht als Buch gelesen werden.</translation>
    </message>
    <message>
        <source>%1 is an archive, but not a book (EPUB).</source>
        <translation>%1 ist ein Archiv, aber kein Buch (EPUB).</translation>
    </message>
    <message>
        <source>%1 holds no text to type.</source>
        <translation>%1 enthält keinen Text zum Tippen.</translation>
    </message>
    <message>
        <source>%1 is larger than 64 MiB: it is not opened.</source>
        <translation>%1 ist größer als 64 MiB: es wird nicht geöffnet.</translation>
    </message>
    <message>
        <source>%1 is not a text: it holds bytes that no text holds.</source>
        <translation>%1 ist kein Text: es enthält Bytes, die kein Text enthält.</translation>
    </message>
    <message>
        <source>1 typographic character became one your keyboard types.</source>
        <translation>1 typografisches Zeichen wurde durch eines ersetzt, das Ihre Tastatur tippt.</translation>
    </message>
    <message>
        <source>%1 typographic characters became ones your keyboard types.</source>
        <translation>%1 typografische Zeichen wurden durch solche ersetzt, die Ihre Tastatur tippt.</translation>
    </message>
    <message>
        <source>1 character your keyboard cannot type was left out.</source>
        <translation>1 Zeichen, das Ihre Tastatur nicht tippen kann, wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 characters your keyboard cannot type were left out.</source>
        <translation>%1 Zeichen, die Ihre Tastatur nicht tippen kann, wurden ausgelassen.</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics - Orvanta Tavrin</source>
        <translation>Statistik - Orvanta Tavrin</translation>
    </message>
    <message>
        <source>This session</source>
        <translation>Diese Sitzung</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alles</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;Clear History...</source>
        <translation>Verlauf &amp;löschen...</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Zeitraum:</translation>
    </message>
    <message>
        <source>Error rate</source>
        <translation>Fehlerquote</translation>
    </message>
    <message>
        <source>Median interval</source>
        <translation>Median der Anschlagzeit</translation>
    </message>
    <message>
        <source>&amp;Keys filled by:</source>
        <translation>&amp;Tasten gefärbt nach:</translation>
    </message>
    <message>
        <source>All entries</source>
        <translation>Alle Übungen</translation>
    </message>
    <message>
        <source>E&amp;ntry:</source>
        <translation>Ü&amp;bung:</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Timed</source>
        <translation>Gemessen</translation>
    </message>
    <message>
        <source>Typed</source>
        <translation>Getippt</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>The ten slowest combinations</source>
        <translation>Die zehn langsamsten Kombinationen</translation>
    </message>
    <message>
        <source>The ten most mistyped combinations</source>
        <translation>Die zehn am häufigsten vertippten Kombinationen</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>What to drill</source>
        <translation>Was üben</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Summen</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Point at a key to see its figures.</source>
        <translation>Zeigen Sie auf eine Taste, um ihre Werte zu sehen.</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message>
        <source>Remove every line and keystroke of the history, of every layout? This cannot be undone.</source>
        <translation>Alle Zeilen und Anschläge des Verlaufs entfernen, für alle Tastaturbelegungen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>The history is empty now.</source>
        <translation>Der Verlauf ist jetzt leer.</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Verlauf exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The lines went to %1, the keystrokes to %2.</source>
        <translation>Die Zeilen stehen in %1, die Anschläge in %2.</translation>
    </message>
    <message>
        <source>never typed</source>
        <translation>nie getippt</translation>
    </message>
    <message>
        <source>No keys typed on this layout in this period. Type a few lines of a lesson, then press F5.</source>
        <translation>In diesem Zeitraum wurde auf dieser Belegung nichts getippt. Tippen Sie ein paar Zeilen einer Lektion und drücken Sie dann F5.</translation>
    </message>
    <message>
        <source>required %1</source>
        <translation>verlangt %1</translation>
    </message>
    <message>
        <source>errors per 100 keys (top %1)</source>
        <translation>Fehler je 100 Anschläge (Skala bis %1)</translation>
    </message>
    <message>
        <source>No measured line in this period. Type the lines of a measured lesson or a test, then press F5.</source>
        <translation>In diesem Zeitraum gibt es keine gemessene Zeile. Tippen Sie die Zeilen einer gemessenen Lektion oder eines Tests und drücken Sie dann F5.</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>%1: never typed</source>
        <translation>%1: nie getippt</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4)</source>
        <translation>%1: %2-mal getippt, %3-mal falsch (%4)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Time spent typing: %1</source>
        <translation>Tippzeit: %1</translation>
    </message>
    <message>
        <source>Keys: %1</source>
        <translation>Anschläge: %1</translation>
    </message>
    <message>
        <source>Accuracy: %1</source>
        <translation>Genauigkeit: %1</translation>
    </message>
    <message>
        <source>Lines: %1</source>
        <translation>Zeilen: %1</translation>
    </message>
    <message>
        <source>No test passed in this period.</source>
        <translation>In diesem Zeitraum wurde kein Test bestanden.</translation>
    </message>
    <message>
        <source>Best line speed of each test passed:</source>
        <translation>Bestes Zeilentempo jedes bestandenen Tests:</translation>
    </message>
    <message>
        <source>%1: %2 symbols per minute</source>
        <translation>%1: %2 Anschläge pro Minute</translation>
    </message>
    <message>
        <source>no home folder, so no history file</source>
        <translation>kein Benutzerordner, daher keine Verlaufsdatei</translation>
    </message>
    <message>
        <source>%1: the history could not be read</source>
        <translation>%1: Der Verlauf konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: the history could not be cleared</source>
        <translation>%1: Der Verlauf konnte nicht geleert werden</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4); median %5 ms, 90th percentile %6 ms; typed instead: %7</source>
        <translation>%1: %2-mal getippt, %3-mal falsch (%4); Median %5 ms, 90. Perzentil %6 ms; stattdessen getippt: %7</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4); median %5 ms, 90th percentile %6 ms</source>
        <translation>%1: %2-mal getippt, %3-mal falsch (%4); Median %5 ms, 90. Perzentil %6 ms</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4); typed instead: %5</source>
        <translation>%1: %2-mal getippt, %3-mal falsch (%4); stattdessen getippt: %5</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ist bereits vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>Cancel Export</source>
        <translation>Export abbrechen</translation>
    </message>
    <message>
        <source>The export was cancelled; no file was written.</source>
        <translation>Der Export wurde abgebrochen; keine Datei wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1 was not written: it is the typing history or another database.</source>
        <translation>%1 wurde nicht geschrieben: Es ist der Tippverlauf oder eine andere Datenbank.</translation>
    </message>
    <message>
        <source>%1 was not written: it is not a regular file.</source>
        <translation>%1 wurde nicht geschrieben: Es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>No key was mistyped.</source>
        <translation>Keine Taste wurde falsch getippt.</translation>
    </message>
    <message>
        <source>No key has a timed keystroke.</source>
        <translation>Keine Taste hat einen gemessenen Anschlag.</translation>
    </message>
    <message>
        <source>Weakest keys by error rate: %1.</source>
        <translation>Schwächste Tasten nach Fehlerquote: %1.</translation>
    </message>
    <message>
        <source>Slowest keys by median interval: %1.</source>
        <translation>Langsamste Tasten nach Median der Anschlagzeit: %1.</translation>
    </message>
    <message>
        <source>Heat map of the keys</source>
        <translation>Wärmebild der Tasten</translation>
    </message>
    <message>
        <source>Last speed: %1 symbols per minute.</source>
        <translation>Letzte Geschwindigkeit: %1 Anschläge pro Minute.</translation>
    </message>
    <message>
        <source>Last speed: %1 symbols per minute; required: %2.</source>
        <translation>Letzte Geschwindigkeit: %1 Anschläge pro Minute; verlangt: %2.</translation>
    </message>
    <message>
        <source>Speed chart</source>
        <translation>Geschwindigkeitsdiagramm</translation>
    </message>
    <message>
        <source>Heat map of the keys: %1</source>
        <translation>Wärmebild der Tasten: %1</translation>
    </message>
    <message>
        <source>A combination is ranked once it has been typed right %1 times; the history is too short to rank more. Type a few more lines.</source>
        <translation>Eine Kombination wird eingereiht, sobald sie %1-mal richtig getippt wurde; der Verlauf ist zu kurz, um mehr einzureihen. Tippen Sie noch ein paar Zeilen.</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Each weak spot drilled, and each still to drill, week by week</source>
        <translation>Jede geübte Schwachstelle und jede noch zu übende, Woche für Woche</translation>
    </message>
    <message>
        <source>Weak spots</source>
        <translation>Schwachstellen</translation>
    </message>
    <message>
        <source>drilled</source>
        <translation>geübt</translation>
    </message>
    <message>
        <source>to drill</source>
        <translation>zu üben</translation>
    </message>
    <message>
        <source>The history of this period is too short to find weak spots. Type a few more lines.</source>
        <translation>Der Verlauf dieses Zeitraums ist zu kurz, um Schwachstellen zu finden. Tippen Sie noch ein paar Zeilen.</translation>
    </message>
    <message>
        <source>Today: %1 of %2 min
Days in a row with the goal met: %3</source>
        <translation>Heute: %1 von %2 Min.
Tage in Folge mit erreichtem Ziel: %3</translation>
    </message>
    <message>
        <source>Today: %1 min
No daily goal is set (View, Daily Goal...).</source>
        <translation>Heute: %1 Min.
Kein Tagesziel gesetzt (Ansicht, Tagesziel...).</translation>
    </message>
    <message>
        <source>Typing time of the last 12 weeks</source>
        <translation>Tippzeit der letzten 12 Wochen</translation>
    </message>
    <message>
        <source>%1 days with typing</source>
        <translation>%1 Tage mit Tippen</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Beendet das Programm; fragt, ob Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>Show the program&apos;s name, version and where its pictures come from</source>
        <translation>Zeigt Namen und Version des Programms und woher seine Bilder stammen</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Blendet die Statusleiste ein oder aus</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Today %1 of %2 min</source>
        <translation>Heute %1 von %2 Min.</translation>
    </message>
    <message>
        <source>Class %1: offline</source>
        <translation>Klasse %1: offline</translation>
    </message>
    <message>
        <source>Class %1: 1 line waiting</source>
        <translation>Klasse %1: 1 Zeile wartet</translation>
    </message>
    <message>
        <source>Class %1: %2 lines waiting</source>
        <translation>Klasse %1: %2 Zeilen warten</translation>
    </message>
    <message>
        <source>Class %1</source>
        <translation>Klasse %1</translation>
    </message>
    <message>
        <source>%1: %2 ms now, %3 ms over the period</source>
        <translation>%1: jetzt %2 ms, %3 ms im Zeitraum</translation>
    </message>
</context>
<context>
    <name>View</name>
    <message>
        <source>no lines to type in %1</source>
        <translation>Keine Zeilen zum Tippen in %1</translation>
    </message>
    <message>
        <source>Press any key...</source>
        <translation>Weiter mit beliebiger Taste...</translation>
    </message>
    <message>
        <source>Speed (last line): %1 symbols per a minute.</source>
        <translation>Tempo (letzte Zeile): %1 Anschläge pro Minute.</translation>
    </message>
    <message>
        <source>Average speed: %1 symbols per a minute (for 300 last typed symbols).</source>
        <translation>Durchschnitt: %1 Anschläge pro Minute (die letzten 300 Anschläge).</translation>
    </message>
    <message>
        <source>Errors: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Typing exercise</source>
        <translation>Tippübung</translation>
    </message>
    <message>
        <source>space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Escape</translation>
    </message>
    <message>
        <source>no-break space</source>
        <translation>geschütztes Leerzeichen</translation>
    </message>
    <message>
        <source>Wrong key: %1 typed, %2 expected.</source>
        <translation>Falsche Taste: %1 getippt, %2 erwartet.</translation>
    </message>
</context>
</TS>
