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
    <name>Dialog</name>
    <message>
        <source>Images folder:</source>
        <translation>Bilderordner:</translation>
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
        <translation>&amp;Verbessern</translation>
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
        <translation>Bilder&amp;ordner...</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Klang</translation>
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
</context>
<context>
    <name>View</name>
    <message>
        <source>no lines to type in %1</source>
        <translation>Keine Zeilen zum Schreiben in %1</translation>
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
        <translation>Durchschnittstempo: %1 Anschläge pro Minute (über die letzten 300 Anschläge).</translation>
    </message>
    <message>
        <source>Errors: %1</source>
        <translation>Fehler: %1</translation>
    </message>
</context>
</TS>
