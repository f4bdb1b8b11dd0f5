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
    <name>Dialog</name>
    <message>
        <source>Images folder:</source>
        <translation>Dossier d&apos;images :</translation>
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
        <source>&amp;Sound</source>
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
        <translation>Vitesse moyenne : %1 caractères par minute (sur les 300 derniers caractères tapés).</translation>
    </message>
    <message>
        <source>Errors: %1</source>
        <translation>Erreurs : %1</translation>
    </message>
</context>
</TS>
