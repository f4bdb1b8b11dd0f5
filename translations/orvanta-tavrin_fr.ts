<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Pictures made by this project&apos;s own generator</source>
        <translation>Images créées par le générateur propre à ce projet</translation>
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
        <translation>%1 janv.</translation>
    </message>
    <message>
        <source>Feb %1</source>
        <translation>%1 févr.</translation>
    </message>
    <message>
        <source>Mar %1</source>
        <translation>%1 mars</translation>
    </message>
    <message>
        <source>Apr %1</source>
        <translation>%1 avr.</translation>
    </message>
    <message>
        <source>May %1</source>
        <translation>%1 mai</translation>
    </message>
    <message>
        <source>Jun %1</source>
        <translation>%1 juin</translation>
    </message>
    <message>
        <source>Jul %1</source>
        <translation>%1 juil.</translation>
    </message>
    <message>
        <source>Aug %1</source>
        <translation>%1 août</translation>
    </message>
    <message>
        <source>Sep %1</source>
        <translation>%1 sept.</translation>
    </message>
    <message>
        <source>Oct %1</source>
        <translation>%1 oct.</translation>
    </message>
    <message>
        <source>Nov %1</source>
        <translation>%1 nov.</translation>
    </message>
    <message>
        <source>Dec %1</source>
        <translation>%1 déc.</translation>
    </message>
</context>
<context>
    <name>ClassOverviewWindow</name>
    <message>
        <source>Class Overview</source>
        <translation>Vue d&apos;ensemble de la classe</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Serveur :</translation>
    </message>
    <message>
        <source>&amp;Login:</source>
        <translation>&amp;Identifiant :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe :</translation>
    </message>
    <message>
        <source>%1 - Class Overview</source>
        <translation>%1 - Vue d&apos;ensemble de la classe</translation>
    </message>
    <message>
        <source>Error rate of each key, last %1 days</source>
        <translation>Taux d&apos;erreurs de chaque touche, %1 derniers jours</translation>
    </message>
    <message>
        <source>Speed, last %1 days</source>
        <translation>Vitesse, %1 derniers jours</translation>
    </message>
    <message>
        <source>Class Overview - Orvanta Tavrin</source>
        <translation>Vue d&apos;ensemble de la classe - Orvanta Tavrin</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xporter...</translation>
    </message>
    <message>
        <source>C&amp;lass:</source>
        <translation>C&amp;lasse :</translation>
    </message>
    <message>
        <source>Learner</source>
        <translation>Élève</translation>
    </message>
    <message>
        <source>Entry reached</source>
        <translation>Exercice atteint</translation>
    </message>
    <message>
        <source>Speed, last 7 days</source>
        <translation>Vitesse, 7 derniers jours</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Tendance</translation>
    </message>
    <message>
        <source>Error rate</source>
        <translation>Taux d&apos;erreurs</translation>
    </message>
    <message>
        <source>Minutes this week</source>
        <translation>Minutes cette semaine</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Dernière activité</translation>
    </message>
    <message>
        <source>Open a learner&apos;s row to see their keys and speed.</source>
        <translation>Ouvrez la ligne d&apos;un élève pour voir ses touches et sa vitesse.</translation>
    </message>
    <message>
        <source>Keys the class mistypes most, last %1 days</source>
        <translation>Touches que la classe tape le plus souvent mal, %1 derniers jours</translation>
    </message>
    <message>
        <source>The classes could not be read: %1</source>
        <translation>Les classes n&apos;ont pas pu être lues : %1</translation>
    </message>
    <message>
        <source>You teach no class on this server.</source>
        <translation>Vous n&apos;enseignez dans aucune classe sur ce serveur.</translation>
    </message>
    <message>
        <source>The class could not be read: %1</source>
        <translation>La classe n&apos;a pas pu être lue : %1</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>The class has no learners yet.</source>
        <translation>La classe n&apos;a pas encore d&apos;élèves.</translation>
    </message>
    <message>
        <source>The learner&apos;s lines could not be read: %1</source>
        <translation>Les lignes de l&apos;élève n&apos;ont pas pu être lues : %1</translation>
    </message>
    <message>
        <source>Export Class Overview</source>
        <translation>Exporter la vue d&apos;ensemble de la classe</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The table was written to %1.</source>
        <translation>Le tableau a été écrit dans %1.</translation>
    </message>
    <message>
        <source>it is not a file that can be replaced</source>
        <translation>ce n&apos;est pas un fichier qui peut être remplacé</translation>
    </message>
    <message>
        <source>The table could not be written to %1: %2</source>
        <translation>Le tableau n&apos;a pas pu être écrit dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>Course</name>
    <message>
        <source>Lesson 1 - home row</source>
        <translation>Leçon 1 - rangée de base</translation>
    </message>
    <message>
        <source>Lesson 2 - home row</source>
        <translation>Leçon 2 - rangée de base</translation>
    </message>
    <message>
        <source>Lesson 3 - top row</source>
        <translation>Leçon 3 - rangée supérieure</translation>
    </message>
    <message>
        <source>Lesson 4 - top row</source>
        <translation>Leçon 4 - rangée supérieure</translation>
    </message>
    <message>
        <source>Lesson 5 - bottom row</source>
        <translation>Leçon 5 - rangée inférieure</translation>
    </message>
    <message>
        <source>Lesson 6 - bottom row</source>
        <translation>Leçon 6 - rangée inférieure</translation>
    </message>
    <message>
        <source>Lesson 7 - number row</source>
        <translation>Leçon 7 - rangée des chiffres</translation>
    </message>
    <message>
        <source>Lesson 8 - number row</source>
        <translation>Leçon 8 - rangée des chiffres</translation>
    </message>
    <message>
        <source>Lesson 9 - home row</source>
        <translation>Leçon 9 - rangée de base</translation>
    </message>
    <message>
        <source>Lesson 10 - home row</source>
        <translation>Leçon 10 - rangée de base</translation>
    </message>
    <message>
        <source>Lesson 11 - top row</source>
        <translation>Leçon 11 - rangée supérieure</translation>
    </message>
    <message>
        <source>Lesson 12 - top row</source>
        <translation>Leçon 12 - rangée supérieure</translation>
    </message>
    <message>
        <source>Lesson 13 - bottom row</source>
        <translation>Leçon 13 - rangée inférieure</translation>
    </message>
    <message>
        <source>Lesson 14 - bottom row</source>
        <translation>Leçon 14 - rangée inférieure</translation>
    </message>
    <message>
        <source>Lesson 15 - other symbols</source>
        <translation>Leçon 15 - autres symboles</translation>
    </message>
    <message>
        <source>Lesson 16 - other symbols</source>
        <translation>Leçon 16 - autres symboles</translation>
    </message>
    <message>
        <source>Lesson 17 - other symbols</source>
        <translation>Leçon 17 - autres symboles</translation>
    </message>
    <message>
        <source>Lesson 18 - other symbols</source>
        <translation>Leçon 18 - autres symboles</translation>
    </message>
    <message>
        <source>Lesson 19 - other symbols</source>
        <translation>Leçon 19 - autres symboles</translation>
    </message>
    <message>
        <source>Lesson 20 - other symbols</source>
        <translation>Leçon 20 - autres symboles</translation>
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
        <translation>Points faibles</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Images folder:</source>
        <translation>Dossier d&apos;images :</translation>
    </message>
    <message>
        <source>Daily Goal</source>
        <translation>Objectif du jour</translation>
    </message>
    <message>
        <source>Minutes of typing a day (0 for no goal):</source>
        <translation>Minutes de frappe par jour (0 pour aucun objectif) :</translation>
    </message>
    <message>
        <source>Join a Class</source>
        <translation>Rejoindre une classe</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Serveur :</translation>
    </message>
    <message>
        <source>Texts and books</source>
        <translation>Textes et livres</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Open Text</source>
        <translation>Ouvrir un texte</translation>
    </message>
    <message>
        <source>Join &amp;code:</source>
        <translation>&amp;Code d&apos;accès :</translation>
    </message>
</context>
<context>
    <name>KeyboardDialog</name>
    <message>
        <source>Other Keyboard</source>
        <translation>Autre clavier</translation>
    </message>
    <message>
        <source>Search by name, layout, variant or language</source>
        <translation>Rechercher par nom, disposition, variante ou langue</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>This desktop&apos;s keyboard: %1</source>
        <translation>Clavier de ce bureau : %1</translation>
    </message>
    <message>
        <source>This keyboard is written right to left: its course is not yet taught.</source>
        <translation>Ce clavier s’écrit de droite à gauche : son cours n’est pas encore proposé.</translation>
    </message>
    <message>
        <source>This keyboard is meant for an input method: its course is not yet taught.</source>
        <translation>Ce clavier est destiné à une méthode de saisie : son cours n’est pas encore proposé.</translation>
    </message>
    <message>
        <source>No keyboard matches the search.</source>
        <translation>Aucun clavier ne correspond à la recherche.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Lessons</source>
        <translation>&amp;Leçons</translation>
    </message>
    <message>
        <source>&amp;Improving</source>
        <translation>&amp;Perfectionnement</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>Layout - United States - &amp;Dworak</source>
        <translation>Clavier - États-Unis - &amp;Dvorak</translation>
    </message>
    <message>
        <source>Layout - United States - &amp;Standard</source>
        <translation>Clavier - États-Unis - &amp;Standard</translation>
    </message>
    <message>
        <source>Layout - &amp;Russian</source>
        <translation>Clavier - &amp;Russe</translation>
    </message>
    <message>
        <source>Layout - German - &amp;QWERTZ</source>
        <translation>Clavier - Allemand - &amp;QWERTZ</translation>
    </message>
    <message>
        <source>Layout - French - &amp;AZERTY</source>
        <translation>Clavier - Français - &amp;AZERTY</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>Q&amp;uitter</translation>
    </message>
    <message>
        <source>1 Home Row</source>
        <translation>1 Rangée de base</translation>
    </message>
    <message>
        <source>2 Home Row - improving</source>
        <translation>2 Rangée de base - perfectionnement</translation>
    </message>
    <message>
        <source>3 Top Row</source>
        <translation>3 Rangée supérieure</translation>
    </message>
    <message>
        <source>4 Top Row - improving</source>
        <translation>4 Rangée supérieure - perfectionnement</translation>
    </message>
    <message>
        <source>5 Bottom Row</source>
        <translation>5 Rangée inférieure</translation>
    </message>
    <message>
        <source>6 Bottom Row - improving</source>
        <translation>6 Rangée inférieure - perfectionnement</translation>
    </message>
    <message>
        <source>7 Number Row</source>
        <translation>7 Rangée des chiffres</translation>
    </message>
    <message>
        <source>8 Number Row - improving</source>
        <translation>8 Rangée des chiffres - perfectionnement</translation>
    </message>
    <message>
        <source>9 Home Row</source>
        <translation>9 Rangée de base</translation>
    </message>
    <message>
        <source>10 Home Row - improving</source>
        <translation>10 Rangée de base - perfectionnement</translation>
    </message>
    <message>
        <source>11 Top Row</source>
        <translation>11 Rangée supérieure</translation>
    </message>
    <message>
        <source>12 Top Row - improving</source>
        <translation>12 Rangée supérieure - perfectionnement</translation>
    </message>
    <message>
        <source>13 Bottom Row</source>
        <translation>13 Rangée inférieure</translation>
    </message>
    <message>
        <source>14 Bottom Row - improving</source>
        <translation>14 Rangée inférieure - perfectionnement</translation>
    </message>
    <message>
        <source>15 Other Symbols</source>
        <translation>15 Autres symboles</translation>
    </message>
    <message>
        <source>16 Other Symbols - improving</source>
        <translation>16 Autres symboles - perfectionnement</translation>
    </message>
    <message>
        <source>17 Other Symbols</source>
        <translation>17 Autres symboles</translation>
    </message>
    <message>
        <source>18 Other Symbols - improving</source>
        <translation>18 Autres symboles - perfectionnement</translation>
    </message>
    <message>
        <source>19 Other Symbols</source>
        <translation>19 Autres symboles</translation>
    </message>
    <message>
        <source>20 Other Symbols - improving</source>
        <translation>20 Autres symboles - perfectionnement</translation>
    </message>
    <message>
        <source>&amp;100 symbols per minute</source>
        <translation>&amp;100 caractères par minute</translation>
    </message>
    <message>
        <source>&amp;200 symbols per minute</source>
        <translation>&amp;200 caractères par minute</translation>
    </message>
    <message>
        <source>&amp;300 symbols per minute</source>
        <translation>&amp;300 caractères par minute</translation>
    </message>
    <message>
        <source>&amp;400 symbols per minute</source>
        <translation>&amp;400 caractères par minute</translation>
    </message>
    <message>
        <source>&amp;500 symbols per minute</source>
        <translation>&amp;500 caractères par minute</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Barre d&apos;é&amp;tat</translation>
    </message>
    <message>
        <source>&amp;Keyboard	F2</source>
        <translation>&amp;Clavier	F2</translation>
    </message>
    <message>
        <source>&amp;Image	F3</source>
        <translation>&amp;Image	F3</translation>
    </message>
    <message>
        <source>&amp;Next Image	F4</source>
        <translation>Image &amp;suivante	F4</translation>
    </message>
    <message>
        <source>Images &amp;Folder...</source>
        <translation>&amp;Dossier d&apos;images...</translation>
    </message>
    <message>
        <source>So&amp;und</source>
        <translation>S&amp;on</translation>
    </message>
    <message>
        <source>Mark &amp;Wrong Keys</source>
        <translation>&amp;Marquer les touches erronées</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>Orvanta Tavrin Home &amp;Page</source>
        <translation>Site &amp;web d&apos;Orvanta Tavrin</translation>
    </message>
    <message>
        <source>&amp;About Orvanta Tavrin...</source>
        <translation>À &amp;propos d&apos;Orvanta Tavrin...</translation>
    </message>
    <message>
        <source>S&amp;tatistics...	F5</source>
        <translation>Statisti&amp;ques...	F5</translation>
    </message>
    <message>
        <source>Daily &amp;Goal...</source>
        <translation>Ob&amp;jectif du jour...</translation>
    </message>
    <message>
        <source>Join a &amp;Class...</source>
        <translation>Rejoindre une &amp;classe...</translation>
    </message>
    <message>
        <source>Open &amp;Text...	Ctrl+O</source>
        <translation>Ouvrir un &amp;texte...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Recent Texts</source>
        <translation>Textes &amp;récents</translation>
    </message>
    <message>
        <source>%1 (%2%)</source>
        <translation>%1 (%2 %)</translation>
    </message>
    <message>
        <source>Layout - &amp;Other Keyboard...</source>
        <translation>Clavier - Au&amp;tre clavier...</translation>
    </message>
    <message>
        <source>Leave the &amp;Class</source>
        <translation>Quitter la &amp;classe</translation>
    </message>
    <message>
        <source>Practise &amp;Weak Spots	F6</source>
        <translation>Travailler les &amp;points faibles	F6</translation>
    </message>
    <message>
        <source>Class &amp;Overview...</source>
        <translation>&amp;Vue d&apos;ensemble de la classe...</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>error loading line index</source>
        <translation>Erreur au chargement du numéro de ligne</translation>
    </message>
    <message>
        <source>error loading account&apos;s name</source>
        <translation>Erreur au chargement du nom du compte</translation>
    </message>
    <message>
        <source>error loading Layout Path</source>
        <translation>Erreur au chargement du clavier</translation>
    </message>
    <message>
        <source>error loading account&apos;s active flag</source>
        <translation>Erreur au chargement de l&apos;indicateur « actif » du compte</translation>
    </message>
    <message>
        <source>error loading account&apos;s level id</source>
        <translation>Erreur au chargement du niveau du compte</translation>
    </message>
    <message>
        <source>error reading file</source>
        <translation>Erreur de lecture du fichier</translation>
    </message>
    <message>
        <source>error get file size</source>
        <translation>Erreur à l&apos;obtention de la taille du fichier</translation>
    </message>
    <message>
        <source>error allocate</source>
        <translation>Erreur d&apos;allocation de mémoire</translation>
    </message>
    <message>
        <source>error reading</source>
        <translation>Erreur de lecture</translation>
    </message>
    <message>
        <source>%1; your progress will not be saved this time</source>
        <translation>%1 ; votre progression ne sera pas enregistrée cette fois-ci</translation>
    </message>
    <message>
        <source>the progress file is read-only (%1); your progress will not be saved this time</source>
        <translation>Le fichier de progression est en lecture seule (%1) ; votre progression ne sera pas enregistrée cette fois-ci</translation>
    </message>
    <message>
        <source>the progress file could not be read; it was kept as %1 and a new one was started</source>
        <translation>Le fichier de progression n&apos;a pas pu être lu ; il a été conservé sous %1 et un nouveau a été créé</translation>
    </message>
    <message>
        <source>the progress file could not be read; it was kept as %1, but a new one could not be started: %2; your progress will not be saved this time</source>
        <translation>Le fichier de progression n&apos;a pas pu être lu ; il a été conservé sous %1, mais un nouveau n&apos;a pas pu être créé : %2 ; votre progression ne sera pas enregistrée cette fois-ci</translation>
    </message>
    <message>
        <source>your progress could not be saved: %1</source>
        <translation>Votre progression n&apos;a pas pu être enregistrée : %1</translation>
    </message>
    <message>
        <source>your progress could not be saved: the progress file is read-only (%1)</source>
        <translation>Votre progression n&apos;a pas pu être enregistrée : le fichier de progression est en lecture seule (%1)</translation>
    </message>
    <message>
        <source>your progress could not be saved: another program kept the progress file locked (%1)</source>
        <translation>Votre progression n&apos;a pas pu être enregistrée : un autre programme a gardé le fichier de progression verrouillé (%1)</translation>
    </message>
    <message>
        <source>your progress could not be saved: the progress file could not be written: %1 (%2)</source>
        <translation>Votre progression n&apos;a pas pu être enregistrée : le fichier de progression n&apos;a pas pu être écrit : %1 (%2)</translation>
    </message>
    <message>
        <source>The guide could not be opened. Open this file in a web browser:
%1</source>
        <translation>Le guide n&apos;a pas pu être ouvert. Ouvrez ce fichier dans un navigateur web :
%1</translation>
    </message>
    <message>
        <source>The home page could not be opened. Open this address in a web browser:
%1</source>
        <translation>La page d&apos;accueil n&apos;a pas pu être ouverte. Ouvrez cette adresse dans un navigateur web :
%1</translation>
    </message>
    <message>
        <source>the typing history could not be read; it was kept as %1 and a new one was started</source>
        <translation>L&apos;historique de frappe n&apos;a pas pu être lu ; il a été conservé sous %1 et un nouveau a été créé</translation>
    </message>
    <message>
        <source>it is a database of another program</source>
        <translation>c&apos;est une base de données d&apos;un autre programme</translation>
    </message>
    <message>
        <source>it was written by another version of the program</source>
        <translation>il a été écrit par une autre version du programme</translation>
    </message>
    <message>
        <source>its tables are not the settings tables</source>
        <translation>ses tables ne sont pas celles des réglages</translation>
    </message>
    <message>
        <source>cannot open the settings file</source>
        <translation>impossible d&apos;ouvrir le fichier de réglages</translation>
    </message>
    <message>
        <source>the settings file is not a settings database</source>
        <translation>le fichier de réglages n&apos;est pas une base de réglages</translation>
    </message>
    <message>
        <source>the settings file is damaged</source>
        <translation>le fichier de réglages est endommagé</translation>
    </message>
    <message>
        <source>no home folder</source>
        <translation>pas de dossier personnel</translation>
    </message>
    <message>
        <source>a name is stored apart from the form it is found by</source>
        <translation>un nom est enregistré à part de la forme sous laquelle on le trouve</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1 : %2 (%3)</translation>
    </message>
    <message>
        <source>no line has been kept yet</source>
        <translation>aucune ligne n&apos;a encore été enregistrée</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program</source>
        <translation>il a été écrit par une version plus récente du programme</translation>
    </message>
    <message>
        <source>it was written by an older version; start the trainer once to bring it up to date</source>
        <translation>il a été écrit par une version plus ancienne ; lancez le programme une fois pour le mettre à jour</translation>
    </message>
    <message>
        <source>cannot open the history file</source>
        <translation>impossible d&apos;ouvrir le fichier d&apos;historique</translation>
    </message>
    <message>
        <source>the history file is not a typing history</source>
        <translation>le fichier d&apos;historique n&apos;est pas un historique de frappe</translation>
    </message>
    <message>
        <source>the history file is damaged</source>
        <translation>le fichier d&apos;historique est endommagé</translation>
    </message>
    <message>
        <source>the history file is of a newer version</source>
        <translation>le fichier d&apos;historique provient d&apos;une version plus récente</translation>
    </message>
    <message>
        <source>the typing history could not be read; it was kept as %1, but a new one could not be started: %2</source>
        <translation>L&apos;historique de frappe n&apos;a pas pu être lu ; il a été conservé sous %1, mais un nouveau n&apos;a pas pu être créé : %2</translation>
    </message>
    <message>
        <source>%1; it could not be moved aside, so no history is kept</source>
        <translation>%1 ; il n&apos;a pas pu être mis de côté, aucun historique n&apos;est donc tenu</translation>
    </message>
    <message>
        <source>its tables are not the history&apos;s tables</source>
        <translation>ses tables ne sont pas celles de l&apos;historique</translation>
    </message>
    <message>
        <source>Typed lines are not being kept in the history: %1. They are held in memory and tried again.</source>
        <translation>Les lignes tapées ne sont pas enregistrées dans l&apos;historique : %1. Elles sont gardées en mémoire et l&apos;enregistrement sera retenté.</translation>
    </message>
    <message>
        <source>cannot open the class file</source>
        <translation>impossible d&apos;ouvrir le fichier de la classe</translation>
    </message>
    <message>
        <source>the class file is not the trainer&apos;s</source>
        <translation>le fichier de la classe n&apos;est pas celui du logiciel</translation>
    </message>
    <message>
        <source>the class file is damaged</source>
        <translation>le fichier de la classe est endommagé</translation>
    </message>
    <message>
        <source>the class file is of a newer version</source>
        <translation>le fichier de la classe provient d&apos;une version plus récente</translation>
    </message>
    <message>
        <source>its tables are not the class file&apos;s tables</source>
        <translation>ses tables ne sont pas celles du fichier de la classe</translation>
    </message>
    <message>
        <source>no class has been joined yet</source>
        <translation>aucune classe n&apos;a encore été rejointe</translation>
    </message>
    <message>
        <source>That join code is not known.</source>
        <translation>Ce code d&apos;accès est inconnu.</translation>
    </message>
    <message>
        <source>That join code has been used already.</source>
        <translation>Ce code d&apos;accès a déjà été utilisé.</translation>
    </message>
    <message>
        <source>That join code has expired; ask for a new one.</source>
        <translation>Ce code d&apos;accès a expiré ; demandez-en un nouveau.</translation>
    </message>
    <message>
        <source>Too many wrong codes from here; try again in 15 minutes.</source>
        <translation>Trop de codes erronés depuis cet ordinateur ; réessayez dans 15 minutes.</translation>
    </message>
    <message>
        <source>The class server cannot be reached:
%1</source>
        <translation>Le serveur de la classe est injoignable :
%1</translation>
    </message>
    <message>
        <source>Joining the class failed:
%1</source>
        <translation>L&apos;adhésion à la classe a échoué :
%1</translation>
    </message>
    <message>
        <source>The keyboards of this desktop cannot be listed (%1). The current layout stays.</source>
        <translation>Les claviers de ce bureau ne peuvent pas être listés (%1). La disposition actuelle est conservée.</translation>
    </message>
    <message>
        <source>No course could be built for the keyboard %1 (%2). The current layout stays.</source>
        <translation>Aucun cours n’a pu être créé pour le clavier %1 (%2). La disposition actuelle est conservée.</translation>
    </message>
    <message>
        <source>The history of this keyboard is too short to find weak spots. Type a few more lines first.</source>
        <translation>L&apos;historique de ce clavier est trop court pour trouver des points faibles. Tapez d&apos;abord encore quelques lignes.</translation>
    </message>
    <message>
        <source>Signing in to the class server failed:
%1</source>
        <translation>La connexion au serveur de la classe a échoué :
%1</translation>
    </message>
</context>
<context>
    <name>OwnText</name>
    <message>
        <source>%1 is a folder, not a text.</source>
        <translation>%1 est un dossier, pas un texte.</translation>
    </message>
    <message>
        <source>Pasted text</source>
        <translation>Texte collé</translation>
    </message>
    <message>
        <source>%1 holds nothing your keyboard can type.</source>
        <translation>%1 ne contient rien que votre clavier puisse taper.</translation>
    </message>
    <message>
        <source>%1 names a file outside the archive: it is not opened.</source>
        <translation>%1 désigne un fichier hors de l’archive : il n’est pas ouvert.</translation>
    </message>
    <message>
        <source>%1 is locked against copying (DRM): it cannot be opened.</source>
        <translation>%1 est protégé contre la copie (DRM) : il ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>%1 would unpack to more than 64 MiB: it is not opened.</source>
        <translation>%1 dépasserait 64 Mio une fois décompressé : il n’est pas ouvert.</translation>
    </message>
    <message>
        <source>%1 is damaged: it could not be read as a book.</source>
        <translation>%1 est endommagé : il n’a pas pu être lu comme un livre.</translation>
    </message>
    <message>
        <source>%1 is an archive, but not a book (EPUB).</source>
        <translation>%1 est une archive, mais pas un livre (EPUB).</translation>
    </message>
    <message>
        <source>%1 holds no text to type.</source>
        <translation>%1 ne contient aucun texte à taper.</translation>
    </message>
    <message>
        <source>%1 is larger than 64 MiB: it is not opened.</source>
        <translation>%1 dépasse 64 Mio : il n’est pas ouvert.</translation>
    </message>
    <message>
        <source>%1 is not a text: it holds bytes that no text holds.</source>
        <translation>%1 n’est pas un texte : il contient des octets qu’aucun texte ne contient.</translation>
    </message>
    <message>
        <source>1 typographic character became one your keyboard types.</source>
        <translation>1 caractère typographique a été remplacé par un caractère que votre clavier tape.</translation>
    </message>
    <message>
        <source>%1 typographic characters became ones your keyboard types.</source>
        <translation>%1 caractères typographiques ont été remplacés par des caractères que votre clavier tape.</translation>
    </message>
    <message>
        <source>1 character your keyboard cannot type was left out.</source>
        <translation>1 caractère que votre clavier ne peut pas taper a été omis.</translation>
    </message>
    <message>
        <source>%1 characters your keyboard cannot type were left out.</source>
        <translation>%1 caractères que votre clavier ne peut pas taper ont été omis.</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Statistics - Orvanta Tavrin</source>
        <translation>Statistiques - Orvanta Tavrin</translation>
    </message>
    <message>
        <source>This session</source>
        <translation>Cette séance</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xporter...</translation>
    </message>
    <message>
        <source>&amp;Clear History...</source>
        <translation>E&amp;ffacer l&apos;historique...</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Période :</translation>
    </message>
    <message>
        <source>Error rate</source>
        <translation>Taux d&apos;erreurs</translation>
    </message>
    <message>
        <source>Median interval</source>
        <translation>Intervalle médian</translation>
    </message>
    <message>
        <source>&amp;Keys filled by:</source>
        <translation>&amp;Touches colorées selon :</translation>
    </message>
    <message>
        <source>All entries</source>
        <translation>Tous les exercices</translation>
    </message>
    <message>
        <source>E&amp;ntry:</source>
        <translation>&amp;Exercice :</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Touches</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Médiane</translation>
    </message>
    <message>
        <source>Timed</source>
        <translation>Mesurées</translation>
    </message>
    <message>
        <source>Typed</source>
        <translation>Tapées</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Erronées</translation>
    </message>
    <message>
        <source>The ten slowest combinations</source>
        <translation>Les dix combinaisons les plus lentes</translation>
    </message>
    <message>
        <source>The ten most mistyped combinations</source>
        <translation>Les dix combinaisons les plus souvent mal tapées</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Clavier</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>What to drill</source>
        <translation>À travailler</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Totaux</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Point at a key to see its figures.</source>
        <translation>Pointez une touche pour voir ses statistiques.</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Effacer l&apos;historique</translation>
    </message>
    <message>
        <source>Remove every line and keystroke of the history, of every layout? This cannot be undone.</source>
        <translation>Supprimer toutes les lignes et toutes les frappes de l&apos;historique, pour tous les claviers ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>The history is empty now.</source>
        <translation>L&apos;historique est maintenant vide.</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Exporter l&apos;historique</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 n&apos;a pas pu être écrit.</translation>
    </message>
    <message>
        <source>The lines went to %1, the keystrokes to %2.</source>
        <translation>Les lignes sont dans %1, les frappes dans %2.</translation>
    </message>
    <message>
        <source>never typed</source>
        <translation>jamais tapée</translation>
    </message>
    <message>
        <source>No keys typed on this layout in this period. Type a few lines of a lesson, then press F5.</source>
        <translation>Rien n&apos;a été tapé sur ce clavier pendant cette période. Tapez quelques lignes d&apos;une leçon, puis appuyez sur F5.</translation>
    </message>
    <message>
        <source>required %1</source>
        <translation>requis %1</translation>
    </message>
    <message>
        <source>errors per 100 keys (top %1)</source>
        <translation>erreurs pour 100 frappes (échelle jusqu&apos;à %1)</translation>
    </message>
    <message>
        <source>No measured line in this period. Type the lines of a measured lesson or a test, then press F5.</source>
        <translation>Il n&apos;y a aucune ligne mesurée pendant cette période. Tapez les lignes d&apos;une leçon mesurée ou d&apos;un test, puis appuyez sur F5.</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>%1: never typed</source>
        <translation>%1 : jamais tapée</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4)</source>
        <translation>%1 : tapée %2 fois, fautes : %3 (%4)</translation>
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
        <translation>Temps passé à taper : %1</translation>
    </message>
    <message>
        <source>Keys: %1</source>
        <translation>Frappes : %1</translation>
    </message>
    <message>
        <source>Accuracy: %1</source>
        <translation>Précision : %1</translation>
    </message>
    <message>
        <source>Lines: %1</source>
        <translation>Lignes : %1</translation>
    </message>
    <message>
        <source>No test passed in this period.</source>
        <translation>Aucun test réussi pendant cette période.</translation>
    </message>
    <message>
        <source>Best line speed of each test passed:</source>
        <translation>Meilleure vitesse de ligne de chaque test réussi :</translation>
    </message>
    <message>
        <source>%1: %2 symbols per minute</source>
        <translation>%1 : %2 caractères par minute</translation>
    </message>
    <message>
        <source>no home folder, so no history file</source>
        <translation>pas de dossier personnel, donc pas de fichier d&apos;historique</translation>
    </message>
    <message>
        <source>%1: the history could not be read</source>
        <translation>%1 : l&apos;historique n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>%1: the history could not be cleared</source>
        <translation>%1 : l&apos;historique n&apos;a pas pu être effacé</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4); median %5 ms, 90th percentile %6 ms; typed instead: %7</source>
        <translation>%1 : tapée %2 fois, fautes : %3 (%4) ; médiane %5 ms, 90e centile %6 ms ; tapé à la place : %7</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4); median %5 ms, 90th percentile %6 ms</source>
        <translation>%1 : tapée %2 fois, fautes : %3 (%4) ; médiane %5 ms, 90e centile %6 ms</translation>
    </message>
    <message>
        <source>%1: typed %2, wrong %3 (%4); typed instead: %5</source>
        <translation>%1 : tapée %2 fois, fautes : %3 (%4) ; tapé à la place : %5</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 existe déjà. Le remplacer ?</translation>
    </message>
    <message>
        <source>Cancel Export</source>
        <translation>Annuler l&apos;export</translation>
    </message>
    <message>
        <source>The export was cancelled; no file was written.</source>
        <translation>L&apos;export a été annulé ; aucun fichier n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>%1 was not written: it is the typing history or another database.</source>
        <translation>%1 n&apos;a pas été écrit : c&apos;est l&apos;historique de frappe ou une autre base de données.</translation>
    </message>
    <message>
        <source>%1 was not written: it is not a regular file.</source>
        <translation>%1 n&apos;a pas été écrit : ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>No key was mistyped.</source>
        <translation>Aucune touche n&apos;a été mal tapée.</translation>
    </message>
    <message>
        <source>No key has a timed keystroke.</source>
        <translation>Aucune touche n&apos;a de frappe chronométrée.</translation>
    </message>
    <message>
        <source>Weakest keys by error rate: %1.</source>
        <translation>Touches les plus faibles par taux d&apos;erreurs : %1.</translation>
    </message>
    <message>
        <source>Slowest keys by median interval: %1.</source>
        <translation>Touches les plus lentes par intervalle médian : %1.</translation>
    </message>
    <message>
        <source>Heat map of the keys</source>
        <translation>Carte de chaleur des touches</translation>
    </message>
    <message>
        <source>Last speed: %1 symbols per minute.</source>
        <translation>Dernière vitesse : %1 caractères par minute.</translation>
    </message>
    <message>
        <source>Last speed: %1 symbols per minute; required: %2.</source>
        <translation>Dernière vitesse : %1 caractères par minute ; requis : %2.</translation>
    </message>
    <message>
        <source>Speed chart</source>
        <translation>Graphique de vitesse</translation>
    </message>
    <message>
        <source>Heat map of the keys: %1</source>
        <translation>Carte de chaleur des touches : %1</translation>
    </message>
    <message>
        <source>A combination is ranked once it has been typed right %1 times; the history is too short to rank more. Type a few more lines.</source>
        <translation>Une combinaison est classée une fois tapée correctement %1 fois ; l&apos;historique est trop court pour en classer davantage. Tapez encore quelques lignes.</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semaine</translation>
    </message>
    <message>
        <source>Each weak spot drilled, and each still to drill, week by week</source>
        <translation>Chaque point faible travaillé, et chacun encore à travailler, semaine par semaine</translation>
    </message>
    <message>
        <source>Weak spots</source>
        <translation>Points faibles</translation>
    </message>
    <message>
        <source>drilled</source>
        <translation>travaillé</translation>
    </message>
    <message>
        <source>to drill</source>
        <translation>à travailler</translation>
    </message>
    <message>
        <source>The history of this period is too short to find weak spots. Type a few more lines.</source>
        <translation>L&apos;historique de cette période est trop court pour trouver des points faibles. Tapez encore quelques lignes.</translation>
    </message>
    <message>
        <source>Today: %1 of %2 min
Days in a row with the goal met: %3</source>
        <translation>Aujourd&apos;hui : %1 sur %2 min
Jours d&apos;affilée avec l&apos;objectif atteint : %3</translation>
    </message>
    <message>
        <source>Today: %1 min
No daily goal is set (View, Daily Goal...).</source>
        <translation>Aujourd&apos;hui : %1 min
Aucun objectif du jour n&apos;est fixé (Affichage, Objectif du jour...).</translation>
    </message>
    <message>
        <source>Typing time of the last 12 weeks</source>
        <translation>Temps de frappe des 12 dernières semaines</translation>
    </message>
    <message>
        <source>%1 days with typing</source>
        <translation>%1 jours avec de la frappe</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Quitte l&apos;application ; propose d&apos;enregistrer les documents</translation>
    </message>
    <message>
        <source>Show the program&apos;s name, version and where its pictures come from</source>
        <translation>Affiche le nom et la version du programme et l&apos;origine de ses images</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Affiche ou masque la barre d&apos;état</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Today %1 of %2 min</source>
        <translation>Aujourd&apos;hui %1 sur %2 min</translation>
    </message>
    <message>
        <source>Class %1: offline</source>
        <translation>Classe %1 : hors ligne</translation>
    </message>
    <message>
        <source>Class %1: 1 line waiting</source>
        <translation>Classe %1 : 1 ligne en attente</translation>
    </message>
    <message>
        <source>Class %1: %2 lines waiting</source>
        <translation>Classe %1 : %2 lignes en attente</translation>
    </message>
    <message>
        <source>Class %1</source>
        <translation>Classe %1</translation>
    </message>
    <message>
        <source>%1: %2 ms now, %3 ms over the period</source>
        <translation>%1 : %2 ms maintenant, %3 ms sur la période</translation>
    </message>
</context>
<context>
    <name>View</name>
    <message>
        <source>no lines to type in %1</source>
        <translation>Aucune ligne à taper dans %1</translation>
    </message>
    <message>
        <source>Press any key...</source>
        <translation>Appuyez sur une touche...</translation>
    </message>
    <message>
        <source>Speed (last line): %1 symbols per a minute.</source>
        <translation>Vitesse (dernière ligne) : %1 caractères par minute.</translation>
    </message>
    <message>
        <source>Average speed: %1 symbols per a minute (for 300 last typed symbols).</source>
        <translation>Vitesse moyenne : %1 caractères par minute (sur les 300 derniers).</translation>
    </message>
    <message>
        <source>Errors: %1</source>
        <translation>Erreurs : %1</translation>
    </message>
    <message>
        <source>Typing exercise</source>
        <translation>Exercice de frappe</translation>
    </message>
    <message>
        <source>space</source>
        <translation>espace</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulation</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>no-break space</source>
        <translation>espace insécable</translation>
    </message>
    <message>
        <source>Wrong key: %1 typed, %2 expected.</source>
        <translation>Mauvaise touche : %1 tapé, %2 attendu.</translation>
    </message>
</context>
</TS>
