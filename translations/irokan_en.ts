<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AdversaireMaitre</name>
    <message>
        <source>Maître prépare ses tables de finales, une fois pour toutes…</source>
        <translation>Maître is preparing its endgame tables, once and for all…</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>irokan : la table de finales %1 n&apos;a pas pu être écrite
</source>
        <translation>irokan: the endgame table %1 could not be written
</translation>
    </message>
    <message>
        <source>Maître prépare ses tables de finales pour cette fois seulement :
le dossier « %1 » n&apos;a pas pu être créé,
elles ne pourront pas y être gardées…</source>
        <translation>Maître is preparing its endgame tables for this time only:
the folder “%1” could not be created,
so they cannot be kept there…</translation>
    </message>
    <message>
        <source>Maître prépare ses tables de finales pour cette fois seulement :
le dossier « %1 » ne peut pas être écrit,
elles ne pourront pas y être gardées…</source>
        <translation>Maître is preparing its endgame tables for this time only:
the folder “%1” cannot be written,
so they cannot be kept there…</translation>
    </message>
    <message>
        <source>L&apos;analyse prépare les tables de finales de Maître pour cette fois seulement :
le dossier « %1 » n&apos;a pas pu être créé,
elles ne pourront pas y être gardées…</source>
        <translation>The analysis is preparing Maître&apos;s endgame tables for this time only:
the folder “%1” could not be created,
so they cannot be kept there…</translation>
    </message>
    <message>
        <source>L&apos;analyse prépare les tables de finales de Maître pour cette fois seulement :
le dossier « %1 » ne peut pas être écrit,
elles ne pourront pas y être gardées…</source>
        <translation>The analysis is preparing Maître&apos;s endgame tables for this time only:
the folder “%1” cannot be written,
so they cannot be kept there…</translation>
    </message>
    <message>
        <source>L&apos;analyse prépare les tables de finales de Maître, une fois pour toutes…</source>
        <translation>The analysis is preparing Maître&apos;s endgame tables, once and for all…</translation>
    </message>
</context>
<context>
    <name>Explications</name>
    <message>
        <source>Il n&apos;y a pas d&apos;alvéole %1.</source>
        <translation>There is no pit %1.</translation>
    </message>
    <message>
        <source>L&apos;alvéole %1 n&apos;est pas dans votre rangée.</source>
        <translation>Pit %1 is not in your row.</translation>
    </message>
    <message>
        <source>L&apos;alvéole %1 est vide.</source>
        <translation>Pit %1 is empty.</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas à vous de jouer.</source>
        <translation>It is not your turn.</translation>
    </message>
    <message>
        <source>Joueur 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Vous</source>
        <translation>You</translation>
    </message>
    <message>
        <source>Joueur 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Irokan</source>
        <translation>Irokan</translation>
    </message>
    <message>
        <source>Graines prises : %1 %2, %3 %4.</source>
        <extracomment>Read by screen readers with the end of a game: each side&apos;s name, then the seeds it captured.</extracomment>
        <translation>Seeds captured: %1 %2, %3 %4.</translation>
    </message>
</context>
<context>
    <name>FichierPartie</name>
    <message>
        <source>ligne %1 : %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas de la forme « Clé: valeur ».</source>
        <translation>“%1” is not of the form “Key: value”.</translation>
    </message>
    <message>
        <source>« %1: » est déjà donné ligne %2.</source>
        <translation>“%1:” is already given on line %2.</translation>
    </message>
    <message>
        <source>version « %1 » inconnue : seule la version 1 se lit.</source>
        <translation>unknown version “%1”: only version 1 can be read.</translation>
    </message>
    <message>
        <source>niveau « %1 » invalide : un nombre de 0 à 9 est attendu.</source>
        <translation>invalid level “%1”: a number from 0 to 9 is expected.</translation>
    </message>
    <message>
        <source>« %1 » ne dit pas qui commence : Vous ou Irokan est attendu.</source>
        <translation>“%1” does not say who starts: Commence must be Vous (the bottom row) or Irokan (the top row).</translation>
    </message>
    <message>
        <source>la position doit compter 14 nombres de 0 à %1 : les cases 0 à 11, puis les graines prises par Vous et par Irokan.</source>
        <translation>the position must have 14 numbers from 0 to %1: pits 0 to 11, then the seeds captured by Vous (the bottom row) and by Irokan (the top row).</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un numéro de case (0 à 11).</source>
        <translation>“%1” is not a pit number (0 to 11).</translation>
    </message>
    <message>
        <source>ce n&apos;est pas une partie d&apos;Irokan complète : la ligne « %1: » manque.</source>
        <translation>this is not a complete Irokan game: the line “%1:” is missing.</translation>
    </message>
    <message>
        <source>la partie est déjà finie.</source>
        <translation>the game is already over.</translation>
    </message>
    <message>
        <source>la case %1 est vide.</source>
        <translation>pit %1 is empty.</translation>
    </message>
    <message>
        <source>ligne %1 : coup n° %2 (%3, case %4) : %5</source>
        <translation>line %1: move %2 (%3, pit %4): %5</translation>
    </message>
    <message>
        <source>la rangée de Vous est vide alors que c&apos;est à Vous de jouer.</source>
        <translation>the row of Vous is empty while Vous is to move.</translation>
    </message>
    <message>
        <source>la rangée d&apos;Irokan est vide alors que c&apos;est à Irokan de jouer.</source>
        <translation>the row of Irokan is empty while Irokan is to move.</translation>
    </message>
    <message>
        <source>nombre de coups sans prise « %1 » invalide : un nombre de 0 à %2 est attendu.</source>
        <translation>invalid number of moves without capture “%1”: a number from 0 to %2 is expected.</translation>
    </message>
    <message>
        <source>la case %1 n&apos;est pas dans la rangée de Vous.</source>
        <translation>pit %1 is not in the row of Vous.</translation>
    </message>
    <message>
        <source>la case %1 n&apos;est pas dans la rangée d&apos;Irokan.</source>
        <translation>pit %1 is not in the row of Irokan.</translation>
    </message>
    <message>
        <source>« %1 » joueurs : 1 (contre l&apos;ordinateur) ou 2 est attendu.</source>
        <translation>“%1” players: 1 (against the computer) or 2 is expected.</translation>
    </message>
</context>
<context>
    <name>Langue</name>
    <message>
        <source>&amp;Français</source>
        <extracomment>The name of the language of this translation, in that language, with its menu shortcut: the language menu shows every language so.</extracomment>
        <translation>&amp;English</translation>
    </message>
</context>
<context>
    <name>Licence</name>
    <message>
        <source>Licence : GNU GPL version 3 ou ultérieure (GPL-3.0-or-later)</source>
        <translation>License: GNU GPL version 3 or later (GPL-3.0-or-later)</translation>
    </message>
</context>
<context>
    <name>LigneCommande</name>
    <message>
        <source>affiche cette aide et quitte</source>
        <translation>display this help and exit</translation>
    </message>
    <message>
        <source>affiche la version et quitte</source>
        <translation>output version information and exit</translation>
    </message>
    <message>
        <source>Essayez « %1 --help » pour plus d&apos;informations.
</source>
        <translation>Try &apos;%1 --help&apos; for more information.
</translation>
    </message>
    <message>
        <source>option inconnue %1</source>
        <translation>unrecognized option %1</translation>
    </message>
    <message>
        <source>l&apos;option %1 attend une valeur</source>
        <translation>option %1 requires an argument</translation>
    </message>
    <message>
        <source>l&apos;option %1 ne prend pas de valeur</source>
        <translation>option %1 doesn&apos;t allow an argument</translation>
    </message>
    <message>
        <source>ligne de commande incorrecte</source>
        <translation>invalid command line</translation>
    </message>
    <message>
        <source>argument inattendu %1 : Irokan n&apos;ouvre qu&apos;une partie à la fois</source>
        <translation>unexpected argument %1: Irokan opens only one game at a time</translation>
    </message>
    <message>
        <source>Utilisation : %1 [OPTION]... [FICHIER]
Irokan, jeu d&apos;awalé contre l&apos;ordinateur : ouvre la fenêtre du jeu et,
si FICHIER est donné, la partie enregistrée qu&apos;il contient (.irokan).

Options :
</source>
        <translation>Usage: %1 [OPTION]... [FILE]
Irokan, the game of awalé against the computer: opens the game&apos;s window
and, if FILE is given, the saved game it holds (.irokan).

Options:
</translation>
    </message>
    <message>
        <source>
Les options de Qt sont acceptées aussi, par exemple -platform NOM,
-display AFFICHAGE ou -style STYLE.
</source>
        <translation>
Qt&apos;s options are accepted too, for example -platform NAME,
-display DISPLAY or -style STYLE.
</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <extracomment>An option or a name in quotes, as the language quotes it.</extracomment>
        <translation>&apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <extracomment>%1 is the program&apos;s name, %2 what is wrong with the command line.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>attend un ami qui vient jouer par le réseau (port 24848 par défaut)</source>
        <translation>wait for a friend to play over the network (port 24848 by default)</translation>
    </message>
    <message>
        <source>rejoint un ami qui attend sur l&apos;ordinateur HÔTE (port 24848 par défaut)</source>
        <translation>join a friend waiting on computer HOST (port 24848 by default)</translation>
    </message>
    <message>
        <source>le nom montré à l&apos;ami (par défaut le dernier donné, ou celui du compte)</source>
        <translation>the name shown to the friend (by default the last one given, or the account&apos;s)</translation>
    </message>
    <message>
        <source>--attendre [PORT]</source>
        <translation>--attendre [PORT]</translation>
    </message>
    <message>
        <source>--rejoindre HÔTE[:PORT]</source>
        <translation>--rejoindre HOST[:PORT]</translation>
    </message>
    <message>
        <source>--nom NOM</source>
        <translation>--nom NAME</translation>
    </message>
    <message>
        <source>--attendre et --rejoindre ne vont pas ensemble : l&apos;un attend son ami, l&apos;autre le rejoint</source>
        <translation>--attendre and --rejoindre do not go together: one waits for the friend, the other joins it</translation>
    </message>
    <message>
        <source>port %1 invalide : un nombre de 1 à 65535 est attendu</source>
        <translation>invalid port %1: a number from 1 to 65535 is expected</translation>
    </message>
    <message>
        <source>adresse %1 invalide : HÔTE ou HÔTE:PORT est attendu, avec un port de 1 à 65535</source>
        <translation>invalid address %1: HOST or HOST:PORT is expected, with a port from 1 to 65535</translation>
    </message>
    <message>
        <source>--nom ne sert qu&apos;avec --attendre ou --rejoindre</source>
        <translation>--nom is only used with --attendre or --rejoindre</translation>
    </message>
    <message>
        <source>le nom donné à --nom est vide</source>
        <translation>the name given to --nom is empty</translation>
    </message>
    <message>
        <source>une partie enregistrée ne s&apos;ouvre pas pendant une partie avec un ami : %1</source>
        <translation>a saved game cannot be opened during a game with a friend: %1</translation>
    </message>
</context>
<context>
    <name>Pendules</name>
    <message>
        <source>Fini</source>
        <comment>a clock whose time is used up</comment>
        <translation>Over</translation>
    </message>
</context>
<context>
    <name>RepertoireDonnees</name>
    <message>
        <source>Irokan ne trouve pas ses images (graine.BMP et les suivantes) : chaque case du plateau affichera seulement son nombre de graines.

Répertoires examinés :
%1

Réinstallez Irokan, ou lancez-le depuis un répertoire qui contient ses images.</source>
        <translation>Irokan cannot find its pictures (graine.BMP and the following ones): each pit of the board will only show its number of seeds.

Directories searched:
%1

Reinstall Irokan, or start it from a directory that holds its pictures.</translation>
    </message>
</context>
<context>
    <name>irokan::game::Partie</name>
    <message>
        <source>ce fichier n&apos;existe pas.</source>
        <translation>this file does not exist.</translation>
    </message>
    <message>
        <source>c&apos;est un dossier, pas un fichier.</source>
        <translation>it is a folder, not a file.</translation>
    </message>
    <message>
        <source>ce dossier n&apos;existe pas.</source>
        <translation>this folder does not exist.</translation>
    </message>
    <message>
        <source>vous n&apos;avez pas le droit d&apos;écrire ici.</source>
        <translation>you are not allowed to write here.</translation>
    </message>
    <message>
        <source>vous n&apos;avez pas le droit de le lire.</source>
        <translation>you are not allowed to read it.</translation>
    </message>
    <message>
        <source>le disque est plein ou le système manque de ressources.</source>
        <translation>the disk is full or the system is short of resources.</translation>
    </message>
    <message>
        <source>il n&apos;a pas pu être créé.</source>
        <translation>it could not be created.</translation>
    </message>
    <message>
        <source>il n&apos;a pas pu être ouvert.</source>
        <translation>it could not be opened.</translation>
    </message>
    <message>
        <source>l&apos;écriture a échoué.</source>
        <translation>writing failed.</translation>
    </message>
    <message>
        <source>la lecture a échoué.</source>
        <translation>reading failed.</translation>
    </message>
    <message>
        <source>Le jeu en réseau n&apos;est pas disponible.</source>
        <translation>Network play is not available.</translation>
    </message>
    <message>
        <source>La liaison réseau n&apos;a pas pu être ouverte.</source>
        <translation>The network link could not be opened.</translation>
    </message>
    <message>
        <source>Nouvelle partie impossible en réseau :
%1</source>
        <translation>A new network game cannot be started:
%1</translation>
    </message>
    <message>
        <source>Image introuvable ou illisible : %1
Les cases concernées affichent leur nombre de graines.</source>
        <translation>Picture missing or unreadable: %1
The pits concerned show their number of seeds.</translation>
    </message>
    <message>
        <source>Coup illégal</source>
        <translation>Illegal move</translation>
    </message>
    <message>
        <source>Vous avez perdu</source>
        <translation>You lost</translation>
    </message>
    <message>
        <source>Irokan Gagne</source>
        <translation>Irokan Wins</translation>
    </message>
    <message>
        <source>Vous avez gagné</source>
        <translation>You won</translation>
    </message>
    <message>
        <source>Vous Gagnez</source>
        <translation>You Win</translation>
    </message>
    <message>
        <source>Partie Nulle</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Partie nulle</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Le coup n&apos;a pas pu être envoyé à l&apos;ordinateur distant.
%1</source>
        <translation>The move could not be sent to the remote computer.
%1</translation>
    </message>
    <message>
        <source>La partie n&apos;a pas pu être enregistrée dans « %1 » : %2</source>
        <translation>The game could not be saved in “%1”: %2</translation>
    </message>
    <message>
        <source>La partie « %1 » n&apos;a pas pu être ouverte : %2</source>
        <translation>The game “%1” could not be opened: %2</translation>
    </message>
    <message>
        <source>il est bien trop grand pour en être une.</source>
        <translation>it is far too big to be one.</translation>
    </message>
    <message>
        <source>il n&apos;est pas écrit en UTF-8.</source>
        <translation>it is not written in UTF-8.</translation>
    </message>
    <message>
        <source>La partie « %1 » n&apos;a pas pu être ouverte :
%2</source>
        <translation>The game “%1” could not be opened:
%2</translation>
    </message>
    <message>
        <source>vous n&apos;avez pas le droit de modifier ce fichier.</source>
        <translation>you are not allowed to change this file.</translation>
    </message>
    <message>
        <source>une partie enregistrée ne s&apos;ouvre pas pendant le jeu en réseau.</source>
        <translation>a saved game cannot be opened during network play.</translation>
    </message>
    <message>
        <source>Joueur 1 gagne</source>
        <translation>Player 1 wins</translation>
    </message>
    <message>
        <source>Joueur 2 gagne</source>
        <translation>Player 2 wins</translation>
    </message>
    <message>
        <source>Fin de la partie</source>
        <translation>Game Over</translation>
    </message>
    <message>
        <source>%1 a gagné</source>
        <translation>%1 won</translation>
    </message>
</context>
<context>
    <name>irokan::net::LienAmi</name>
    <message>
        <source>le port %1 est déjà pris par un autre programme</source>
        <translation>port %1 is already taken by another program</translation>
    </message>
    <message>
        <source>le système refuse le port %1 à ce programme</source>
        <translation>the system does not let this program have port %1</translation>
    </message>
    <message>
        <source>le port %1 ne peut pas être ouvert (%2)</source>
        <translation>port %1 cannot be opened (%2)</translation>
    </message>
    <message>
        <source>aucun ordinateur ne porte le nom « %1 »</source>
        <translation>no computer is named “%1”</translation>
    </message>
    <message>
        <source>personne n&apos;attend sur %1, port %2</source>
        <translation>nobody is waiting on %1, port %2</translation>
    </message>
    <message>
        <source>le réseau ne mène pas à %1</source>
        <translation>the network does not lead to %1</translation>
    </message>
    <message>
        <source>la connexion à %1 a échoué (%2)</source>
        <translation>the connection to %1 failed (%2)</translation>
    </message>
    <message>
        <source>le programme d&apos;en face a fermé la liaison sans dire au revoir</source>
        <translation>the other program closed the link without saying goodbye</translation>
    </message>
    <message>
        <source>une ligne reçue dépasse %1 octets</source>
        <translation>a line received is longer than %1 bytes</translation>
    </message>
    <message>
        <source>une ligne reçue n&apos;est pas du texte UTF-8</source>
        <translation>a line received is not UTF-8 text</translation>
    </message>
    <message>
        <source>une ligne reçue contient un caractère de contrôle</source>
        <translation>a line received holds a control character</translation>
    </message>
    <message>
        <source>le programme d&apos;en face ne parle pas le même protocole (il a dit « %1 »)</source>
        <translation>the other program does not speak the same protocol (it said “%1”)</translation>
    </message>
    <message>
        <source>ligne inconnue reçue : « %1 »</source>
        <translation>unknown line received: “%1”</translation>
    </message>
    <message>
        <source>le nom annoncé par le programme d&apos;en face n&apos;est pas valable (de 1 à %1 caractères imprimables)</source>
        <translation>the name given by the other program is not valid (1 to %1 printable characters)</translation>
    </message>
    <message>
        <source>nombre hors limites reçu : « %1 »</source>
        <translation>number out of range received: “%1”</translation>
    </message>
    <message>
        <source>%1 joue déjà avec quelqu&apos;un d&apos;autre</source>
        <translation>%1 is already playing with someone else</translation>
    </message>
    <message>
        <source>le programme d&apos;en face ne parle pas le même protocole (version %1 ; celui-ci parle la version %2)</source>
        <translation>the other program does not speak the same protocol (version %1; this one speaks version %2)</translation>
    </message>
    <message>
        <source>« %1 » reçu hors de son tour</source>
        <translation>“%1” received out of turn</translation>
    </message>
    <message>
        <source>coup illégal reçu : « %1 » (cette alvéole est vide)</source>
        <translation>illegal move received: “%1” (that pit is empty)</translation>
    </message>
    <message>
        <source>« %1 » reçu sans coup à reprendre</source>
        <translation>“%1” received with no move to take back</translation>
    </message>
    <message>
        <source>le programme d&apos;en face ne lit plus ce qui lui est envoyé</source>
        <translation>the other program no longer reads what is sent to it</translation>
    </message>
    <message>
        <source>%1 ne répond pas</source>
        <translation>%1 does not answer</translation>
    </message>
    <message>
        <source>rien n&apos;est venu du programme d&apos;en face depuis %1 secondes</source>
        <translation>nothing has come from the other program for %1 seconds</translation>
    </message>
</context>
<context>
    <name>irokan::net::LienPair</name>
    <message>
        <source>le message est trop long pour un datagramme UDP</source>
        <translation>the message is too long for a UDP datagram</translation>
    </message>
    <message>
        <source>l&apos;adresse ou le port de destination n&apos;est pas valable</source>
        <translation>the destination address or port is not valid</translation>
    </message>
    <message>
        <source>ce système ne peut pas joindre une adresse IPv6</source>
        <translation>this system cannot reach an IPv6 address</translation>
    </message>
    <message>
        <source>cette adresse ne peut pas être jointe depuis cet ordinateur</source>
        <translation>this address cannot be reached from this computer</translation>
    </message>
    <message>
        <source>aucun réseau connu de cet ordinateur ne mène à cette adresse</source>
        <translation>no network known to this computer leads to this address</translation>
    </message>
    <message>
        <source>l&apos;ordinateur distant est injoignable</source>
        <translation>the remote computer cannot be reached</translation>
    </message>
    <message>
        <source>le réseau de cet ordinateur est hors service</source>
        <translation>this computer&apos;s network is down</translation>
    </message>
    <message>
        <source>le système interdit cet envoi (pare-feu, ou adresse de diffusion)</source>
        <translation>the system forbids this sending (a firewall, or a broadcast address)</translation>
    </message>
    <message>
        <source>l&apos;ordinateur distant refuse les datagrammes sur ce port</source>
        <translation>the remote computer refuses datagrams on this port</translation>
    </message>
    <message>
        <source>la file d&apos;envoi du système est pleine</source>
        <translation>the system&apos;s send queue is full</translation>
    </message>
    <message>
        <source>erreur numéro %1 du système</source>
        <translation>system error number %1</translation>
    </message>
    <message>
        <source>Aucun ordinateur distant n&apos;est indiqué.</source>
        <translation>No remote computer is given.</translation>
    </message>
    <message>
        <source>Le nom « %1 » ne désigne aucun ordinateur connu.</source>
        <translation>The name “%1” does not name any known computer.</translation>
    </message>
    <message>
        <source>Le port UDP %1 est déjà utilisé, par exemple par une autre copie d&apos;Irokan réglée de la même façon.</source>
        <translation>UDP port %1 is already in use, for example by another copy of Irokan set up the same way.</translation>
    </message>
    <message>
        <source>Le port UDP %1 n&apos;a pas pu être ouvert : les ports inférieurs à 1024 demandent le droit de s&apos;y lier. Lancez Irokan en tant que root, ou donnez-lui ce droit avec la commande « setcap cap_net_bind_service=+ep » appliquée à son exécutable.</source>
        <translation>UDP port %1 could not be opened: ports below 1024 need the right to bind them. Start Irokan as root, or give it that right with the command “setcap cap_net_bind_service=+ep” applied to its executable.</translation>
    </message>
    <message>
        <source>Le port UDP %1 n&apos;a pas pu être ouvert : %2</source>
        <translation>UDP port %1 could not be opened: %2</translation>
    </message>
    <message>
        <source>La liaison réseau n&apos;est pas ouverte.</source>
        <translation>The network link is not open.</translation>
    </message>
    <message>
        <source>L&apos;envoi vers %1, port UDP %2, a échoué : %3.</source>
        <translation>Sending to %1, UDP port %2, failed: %3.</translation>
    </message>
</context>
<context>
    <name>irokan::platform::LecteurMidi</name>
    <message>
        <source>Lecture</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Arrêt</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>irokan::platform::VisionneuseAide</name>
    <message>
        <source>Précédent</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Cette demande d&apos;aide n&apos;est pas prise en charge (commande %1).</source>
        <translation>This help request is not supported (command %1).</translation>
    </message>
    <message>
        <source>Aucun fichier d&apos;aide n&apos;a été indiqué.</source>
        <translation>No help file was given.</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier d&apos;aide %1.</source>
        <translation>The help file %1 cannot be opened.</translation>
    </message>
    <message>
        <source>Aide - Irokan</source>
        <translation>Help - Irokan</translation>
    </message>
    <message>
        <source>Ce lien ne mène à aucune rubrique : %1.</source>
        <translation>This link leads to no topic: %1.</translation>
    </message>
    <message>
        <source>La rubrique %1 est absente du fichier d&apos;aide %2.</source>
        <translation>Topic %1 is missing from the help file %2.</translation>
    </message>
    <message>
        <source>Aide - %1</source>
        <translation>Help - %1</translation>
    </message>
    <message>
        <source>Aide d&apos;Irokan</source>
        <translation>Irokan Help</translation>
    </message>
    <message>
        <source>«&#xa0;%1&#xa0;»</source>
        <extracomment>A name in quotes, as the language quotes it.</extracomment>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>irokan::ui::AlveoleVue</name>
    <message numerus="yes">
        <source>Alvéole %1, %n graines</source>
        <extracomment>%1 is the pit&apos;s number, %n the seeds it holds.</extracomment>
        <translation>
            <numerusform>Pit %1, %n seed</numerusform>
            <numerusform>Pit %1, %n seeds</numerusform>
        </translation>
    </message>
    <message>
        <source>Rangée : %1</source>
        <extracomment>%1 is the name of the player whose row holds the pit.</extracomment>
        <translation>Row: %1</translation>
    </message>
    <message>
        <source>coup conseillé</source>
        <translation>suggested move</translation>
    </message>
    <message>
        <source>dernier coup joué</source>
        <translation>last move played</translation>
    </message>
    <message>
        <source>valeur %1, exacte</source>
        <extracomment>%1 is the value of the move, a signed number of seeds such as +3.</extracomment>
        <translation>value %1, exact</translation>
    </message>
    <message>
        <source>valeur %1, estimée</source>
        <translation>value %1, estimated</translation>
    </message>
    <message>
        <source>, meilleur coup</source>
        <translation>, best move</translation>
    </message>
</context>
<context>
    <name>irokan::ui::Annonceur</name>
    <message numerus="yes">
        <source>Vous jouez l&apos;alvéole %1 et prenez %n graines.</source>
        <translation>
            <numerusform>You play pit %1 and take %n seed.</numerusform>
            <numerusform>You play pit %1 and take %n seeds.</numerusform>
        </translation>
    </message>
    <message>
        <source>Vous jouez l&apos;alvéole %1.</source>
        <translation>You play pit %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 joue l&apos;alvéole %2 et prend %n graines.</source>
        <extracomment>%1 is a player&apos;s name, %2 a pit&apos;s number.</extracomment>
        <translation>
            <numerusform>%1 plays pit %2 and takes %n seed.</numerusform>
            <numerusform>%1 plays pit %2 and takes %n seeds.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 joue l&apos;alvéole %2.</source>
        <translation>%1 plays pit %2.</translation>
    </message>
    <message>
        <source>À vous de jouer.</source>
        <translation>Your turn.</translation>
    </message>
    <message>
        <source>À %1 de jouer.</source>
        <extracomment>%1 is a player&apos;s name.</extracomment>
        <translation>%1&apos;s turn.</translation>
    </message>
</context>
<context>
    <name>irokan::ui::DialogueAmi</name>
    <message>
        <source>Jouer avec un ami en réseau</source>
        <translation>Play a friend over the network</translation>
    </message>
    <message>
        <source>&amp;Attendre un ami</source>
        <translation>&amp;Wait for a friend</translation>
    </message>
    <message>
        <source>Moi</source>
        <translation>Me</translation>
    </message>
    <message>
        <source>Mon ami</source>
        <translation>My friend</translation>
    </message>
    <message>
        <source>Au hasard</source>
        <translation>At random</translation>
    </message>
    <message>
        <source>&amp;Rejoindre un ami</source>
        <translation>&amp;Join a friend</translation>
    </message>
    <message>
        <source>nom ou adresse de son ordinateur</source>
        <translation>name or address of their computer</translation>
    </message>
    <message>
        <source>L&apos;ordinateur (niveau %1)</source>
        <translation>The computer (level %1)</translation>
    </message>
    <message>
        <source>Maître</source>
        <translation>Maître</translation>
    </message>
    <message>
        <source>&amp;Commencer</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Votre &amp;nom :</source>
        <translation>Your &amp;name:</translation>
    </message>
    <message>
        <source>&amp;Port :</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Qui commence :</source>
        <translation>&amp;Who starts:</translation>
    </message>
    <message>
        <source>&amp;Ordinateur de l&apos;ami :</source>
        <translation>Friend&apos;s &amp;computer:</translation>
    </message>
    <message>
        <source>Qui &amp;joue pour moi :</source>
        <translation>Who p&amp;lays for me:</translation>
    </message>
    <message>
        <source>Joueur</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Cet ordinateur, %1, n&apos;a pas d&apos;adresse sur un réseau : un ami ne peut le joindre que depuis lui-même (127.0.0.1), port %2.</source>
        <translation>This computer, %1, has no address on a network: a friend can only reach it from itself (127.0.0.1), port %2.</translation>
    </message>
    <message>
        <source>Donnez à votre ami le nom de cet ordinateur, %1, ou l&apos;une de ses adresses : %2 ; et le port %3.</source>
        <translation>Give your friend this computer&apos;s name, %1, or one of its addresses: %2; and the port %3.</translation>
    </message>
    <message>
        <source>L&apos;attente s&apos;est arrêtée : %1.</source>
        <translation>The wait stopped: %1.</translation>
    </message>
    <message>
        <source>Impossible de rejoindre %1 : %2.</source>
        <translation>Cannot join %1: %2.</translation>
    </message>
    <message>
        <source>Un programme qui ne parle pas comme Irokan s&apos;est présenté et a été renvoyé (%1). L&apos;attente continue…</source>
        <translation>A program that does not speak as Irokan does came and was sent away (%1). Still waiting…</translation>
    </message>
    <message>
        <source>Impossible d&apos;attendre un ami : %1.</source>
        <translation>Cannot wait for a friend: %1.</translation>
    </message>
    <message>
        <source>En attente d&apos;un ami sur le port %1…</source>
        <translation>Waiting for a friend on port %1…</translation>
    </message>
    <message>
        <source>Connexion à %1, port %2…</source>
        <translation>Connecting to %1, port %2…</translation>
    </message>
    <message>
        <source>Attente annulée.</source>
        <translation>Wait cancelled.</translation>
    </message>
    <message>
        <source>Connexion annulée.</source>
        <translation>Connection cancelled.</translation>
    </message>
    <message>
        <source>Por&amp;t :</source>
        <translation>Por&amp;t:</translation>
    </message>
</context>
<context>
    <name>irokan::ui::FenetreHistorique</name>
    <message>
        <source>%1  (+%2)</source>
        <translation>%1  (+%2)</translation>
    </message>
    <message>
        <source>Historique des coups</source>
        <translation>Move History</translation>
    </message>
    <message>
        <source>Vous</source>
        <translation>You</translation>
    </message>
    <message>
        <source>Irokan</source>
        <translation>Irokan</translation>
    </message>
    <message>
        <source>Aucun coup joué.</source>
        <translation>No move played.</translation>
    </message>
    <message numerus="yes">
        <source>%n coups joués.</source>
        <translation>
            <numerusform>%n move played.</numerusform>
            <numerusform>%n moves played.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 ; %n coups repris, en gris, peuvent être rejoués.</source>
        <extracomment>%1 is the count of moves played (&quot;2 coups joués&quot;), %n that of the moves taken back.</extracomment>
        <translation>
            <numerusform>%1; %n move taken back, in grey, can be replayed.</numerusform>
            <numerusform>%1; %n moves taken back, in grey, can be replayed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n coups joués</source>
        <translation>
            <numerusform>%n move played</numerusform>
            <numerusform>%n moves played</numerusform>
        </translation>
    </message>
    <message>
        <source>Joueur 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Joueur 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <extracomment>%1 is who played the move (&quot;Joueur 1&quot;, &quot;Vous&quot;), %2 the move.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, annulé</source>
        <extracomment>What a screen reader says of a move taken back; %1 is the move.</extracomment>
        <translation>%1, taken back</translation>
    </message>
</context>
<context>
    <name>irokan::ui::Form1</name>
    <message>
        <source>Démarrer une (nouvelle) partie</source>
        <translation>Start a (new) game</translation>
    </message>
    <message>
        <source>Musique</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Vous</source>
        <translation>You</translation>
    </message>
    <message>
        <source>Irokan </source>
        <translation>Irokan </translation>
    </message>
    <message>
        <source>&amp;Partie</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Nouvelle </source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Annuler le coup</source>
        <translation>&amp;Take Back Move</translation>
    </message>
    <message>
        <source>&amp;Refaire le coup</source>
        <translation>&amp;Replay Move</translation>
    </message>
    <message>
        <source>&amp;Conseil</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>&amp;Historique des coups</source>
        <translation>&amp;Move History</translation>
    </message>
    <message>
        <source>&amp;Ouvrir une partie…</source>
        <translation>&amp;Open Game…</translation>
    </message>
    <message>
        <source>&amp;Enregistrer la partie…</source>
        <translation>&amp;Save Game…</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Paramètres</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Echanger rangées</source>
        <translation>S&amp;wap Rows</translation>
    </message>
    <message>
        <source>Configuration &amp;Spéciale</source>
        <translation>Set &amp;Up Position</translation>
    </message>
    <message>
        <source>Adversaire &amp;Maître</source>
        <translation>&amp;Maître Opponent</translation>
    </message>
    <message>
        <source>&amp;Langue</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Langue du &amp;système</source>
        <translation>&amp;System Language</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Rubriques d&apos;aide</source>
        <translation>&amp;Help Topics</translation>
    </message>
    <message>
        <source>&amp;A propos d&apos;Irokan</source>
        <translation>&amp;About Irokan</translation>
    </message>
    <message>
        <source>Ouvrir une partie</source>
        <translation>Open Game</translation>
    </message>
    <message>
        <source>Parties d&apos;Irokan (*%1);;Tous les fichiers (*)</source>
        <translation>Irokan games (*%1);;All files (*)</translation>
    </message>
    <message>
        <source>Enregistrer la partie</source>
        <translation>Save Game</translation>
    </message>
    <message>
        <source>partie%1</source>
        <translation>game%1</translation>
    </message>
    <message>
        <source>Parties d&apos;Irokan (*%1)</source>
        <translation>Irokan games (*%1)</translation>
    </message>
    <message>
        <source>Irokan    Version 3.02</source>
        <translation>Irokan    Version 3.02</translation>
    </message>
    <message>
        <source>Contact: (pour critiques, encouragements, chèques, espèces, etc...)</source>
        <translation>Contact: (for criticism, encouragement, cheques, cash, etc.)</translation>
    </message>
    <message>
        <source>L&apos;équipe Irokan</source>
        <translation>The Irokan team</translation>
    </message>
    <message>
        <source>Irokan, jeu d&apos;awalé contre l&apos;ordinateur, en français</source>
        <translation>Irokan, the game of awalé against the computer, in English</translation>
    </message>
    <message>
        <source>Sources : le dépôt git du projet Irokan</source>
        <translation>Sources: the Irokan project&apos;s git repository</translation>
    </message>
    <message>
        <source>E-mail : irokan@example.org</source>
        <translation>E-mail: irokan@example.org</translation>
    </message>
    <message>
        <source>Graines prises par %1 : %2</source>
        <extracomment>Read by screen readers: %1 is a player&apos;s name, %2 the seeds captured.</extracomment>
        <translation>Seeds captured by %1: %2</translation>
    </message>
    <message>
        <source>Pendule (%1) : %2</source>
        <extracomment>Read by screen readers: %1 is a player&apos;s name, %2 the time on the clock.</extracomment>
        <translation>Clock (%1): %2</translation>
    </message>
    <message>
        <source>Date et heure : %1</source>
        <extracomment>Read by screen readers: %1 is the date and time shown.</extracomment>
        <translation>Date and time: %1</translation>
    </message>
    <message>
        <source>&amp;Deux joueurs</source>
        <translation>&amp;Two Players</translation>
    </message>
    <message>
        <source>Joueur 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Joueur 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>&amp;Analyse</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>Plein é&amp;cran</source>
        <translation>&amp;Full Screen</translation>
    </message>
    <message>
        <source>Appa&amp;rence</source>
        <translation>A&amp;ppearance</translation>
    </message>
    <message>
        <source>&amp;Bois</source>
        <translation>&amp;Wood</translation>
    </message>
    <message>
        <source>&amp;Contraste élevé</source>
        <translation>&amp;High Contrast</translation>
    </message>
    <message>
        <source>&amp;Jouer avec un ami en réseau…</source>
        <translation>&amp;Play a Friend Over the Network…</translation>
    </message>
    <message>
        <source>A&amp;bandonner</source>
        <translation>Resi&amp;gn</translation>
    </message>
    <message>
        <source>Partie avec un ami</source>
        <translation>Game with a friend</translation>
    </message>
    <message>
        <source>Quitter la partie avec %1 ?</source>
        <translation>Leave the game with %1?</translation>
    </message>
    <message>
        <source>&amp;Rester</source>
        <translation>&amp;Stay</translation>
    </message>
</context>
<context>
    <name>irokan::ui::FormP</name>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Niveau</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Réflexion</source>
        <translation>Thinking</translation>
    </message>
    <message>
        <source>minute(s)</source>
        <translation>minute(s)</translation>
    </message>
    <message>
        <source>Je commence</source>
        <translation>I start</translation>
    </message>
    <message>
        <source>Irokan commence</source>
        <translation>Irokan starts</translation>
    </message>
    <message>
        <source>Réseau</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Je joue depuis le réseau</source>
        <translation>I play over the network</translation>
    </message>
    <message>
        <source>Calculateur distant</source>
        <translation>Remote computer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Temps de réflexion</source>
        <translation>Thinking time</translation>
    </message>
    <message>
        <source> Temps conseillé &gt;=%1</source>
        <extracomment>%1 is the number of minutes in the signed form: a blank before it.</extracomment>
        <translation> Recommended time: at least%1 min</translation>
    </message>
</context>
<context>
    <name>irokan::ui::FormS</name>
    <message>
        <source>Configuration Spéciale</source>
        <translation>Set Up Position</translation>
    </message>
    <message>
        <source>Irokan </source>
        <translation>Irokan </translation>
    </message>
    <message>
        <source>Vous</source>
        <translation>You</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Dans chaque case, Clic gauche pour diminuer, Clic droit pour augmenter</source>
        <translation>In each pit, left click to take a seed away, right click to add one</translation>
    </message>
</context>
<context>
    <name>irokan::ui::IndicateurTables</name>
    <message>
        <source>Préparation des tables de finales de l&apos;analyse</source>
        <translation>Preparing the analysis&apos;s endgame tables</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Arrête la préparation des tables de l&apos;analyse</source>
        <translation>Stops preparing the analysis&apos;s tables</translation>
    </message>
    <message>
        <source>Tables de l&apos;analyse (%1 graines) : %2 %</source>
        <translation>Analysis tables (%1 seeds): %2%</translation>
    </message>
</context>
<context>
    <name>irokan::ui::PartieAmi</name>
    <message>
        <source>%1 refuse de reprendre le coup.</source>
        <translation>%1 refuses to take the move back.</translation>
    </message>
    <message>
        <source>Reprise refusée</source>
        <translation>Take-back refused</translation>
    </message>
    <message>
        <source>Vous avez gagné</source>
        <translation>You won</translation>
    </message>
    <message>
        <source>%1 abandonne</source>
        <translation>%1 resigns</translation>
    </message>
    <message>
        <source>%1 a quitté la partie.</source>
        <translation>%1 has left the game.</translation>
    </message>
    <message>
        <source>La liaison avec %1 est perdue : %2.</source>
        <translation>The link with %1 is lost: %2.</translation>
    </message>
    <message>
        <source>%1 a gagné</source>
        <translation>%1 won</translation>
    </message>
    <message>
        <source>Vous abandonnez</source>
        <translation>You resign</translation>
    </message>
    <message>
        <source>Reprendre un coup</source>
        <translation>Take back a move</translation>
    </message>
    <message>
        <source>%1 demande à reprendre son dernier coup. Accepter ?</source>
        <translation>%1 asks to take back their last move. Accept?</translation>
    </message>
    <message>
        <source>&amp;Oui</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Non</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Partie avec un ami</source>
        <translation>Game with a friend</translation>
    </message>
    <message>
        <source>Le coup de la case %1 n&apos;a pas pu être envoyé à %2 : les deux plateaux ne sont plus les mêmes et la partie s&apos;arrête.</source>
        <translation>The move from pit %1 could not be sent to %2: the two boards are no longer the same and the game stops.</translation>
    </message>
</context>
</TS>
