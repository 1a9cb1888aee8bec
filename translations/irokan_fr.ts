<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>irokan::ui::AlveoleVue</name>
    <message numerus="yes">
        <source>Alvéole %1, %n graines</source>
        <extracomment>%1 is the pit&apos;s number, %n the seeds it holds.</extracomment>
        <translation>
            <numerusform>Alvéole %1, %n graine</numerusform>
            <numerusform>Alvéole %1, %n graines</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>irokan::ui::Annonceur</name>
    <message numerus="yes">
        <source>Vous jouez l&apos;alvéole %1 et prenez %n graines.</source>
        <translation>
            <numerusform>Vous jouez l&apos;alvéole %1 et prenez %n graine.</numerusform>
            <numerusform>Vous jouez l&apos;alvéole %1 et prenez %n graines.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 joue l&apos;alvéole %2 et prend %n graines.</source>
        <extracomment>%1 is a player&apos;s name, %2 a pit&apos;s number.</extracomment>
        <translation>
            <numerusform>%1 joue l&apos;alvéole %2 et prend %n graine.</numerusform>
            <numerusform>%1 joue l&apos;alvéole %2 et prend %n graines.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>irokan::ui::FenetreHistorique</name>
    <message numerus="yes">
        <source>%n coups joués.</source>
        <translation>
            <numerusform>%n coup joué.</numerusform>
            <numerusform>%n coups joués.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 ; %n coups repris, en gris, peuvent être rejoués.</source>
        <extracomment>%1 is the count of moves played (&quot;2 coups joués&quot;), %n that of the moves taken back.</extracomment>
        <translation>
            <numerusform>%1 ; %n coup repris, en gris, peut être rejoué.</numerusform>
            <numerusform>%1 ; %n coups repris, en gris, peuvent être rejoués.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n coups joués</source>
        <translation>
            <numerusform>%n coup joué</numerusform>
            <numerusform>%n coups joués</numerusform>
        </translation>
    </message>
</context>
</TS>
