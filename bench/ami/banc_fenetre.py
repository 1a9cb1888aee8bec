#!/usr/bin/env python3
"""The window's side of a game with a friend, measured on the loopback.

Starts `irokan --attendre PORT` on the X display given, plays the friend
itself (a plain socket speaking the protocol), then:
  - clicks a pit of the window's board and times the click until the move's
    line reaches the friend (the sowing's animation included, as the person
    sees it);
  - floods the window with 100,000 lines ("still here", the only line a
    friend may repeat) and reads the window's resident memory before and
    after, and whether it still answers (a move played after the flood).

    banc_fenetre.py IROKAN DISPLAY
"""
import os
import socket
import subprocess
import sys
import tempfile
import time


def rss_kio(pid):
    with open(f"/proc/{pid}/status") as f:
        for ligne in f:
            if ligne.startswith("VmRSS:"):
                return int(ligne.split()[1])
    return -1


def lire_ligne(s, tampon):
    while b"\n" not in tampon[0]:
        morceau = s.recv(4096)
        if not morceau:
            raise RuntimeError("connexion fermée")
        tampon[0] += morceau
    ligne, _, reste = tampon[0].partition(b"\n")
    tampon[0] = reste
    return ligne.decode()


def lire_message(s, tampon):
    while True:
        ligne = lire_ligne(s, tampon)
        if ligne:
            return ligne


def main():
    irokan, affichage = sys.argv[1], sys.argv[2]
    with socket.socket() as libre:
        libre.bind(("127.0.0.1", 0))
        port = libre.getsockname()[1]
    env = dict(os.environ, DISPLAY=affichage, QT_QPA_PLATFORM="xcb", LANGUAGE="fr",
               XDG_CONFIG_HOME=tempfile.mkdtemp())
    fenetre = subprocess.Popen([irokan, "--attendre", str(port), "--nom", "Awa"], env=env,
                               stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            try:
                s = socket.create_connection(("127.0.0.1", port))
                break
            except OSError:
                time.sleep(0.1)
        tampon = [b""]
        s.sendall(b"IROKAN 1 Banc\n")
        print("salut :", lire_message(s, tampon))
        print("partie :", lire_message(s, tampon))  # NOUVELLE 0: the window moves first
        time.sleep(1)
        xdo = dict(env)
        ids = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                              str(fenetre.pid), "--name", "^Irokan$"], env=xdo,
                             capture_output=True, text=True).stdout.split()
        subprocess.run(["xdotool", "windowmove", ids[0], "0", "0"], env=xdo)
        time.sleep(0.5)
        debut = time.monotonic()
        subprocess.run(["xdotool", "mousemove", "248", "272", "click", "1"], env=xdo)
        coup = lire_message(s, tampon)
        duree = time.monotonic() - debut
        print(f"clic -> « {coup} » chez l'ami : {duree * 1000:.0f} ms (animation du semis comprise)")

        time.sleep(0.5)
        avant = rss_kio(fenetre.pid)
        debut = time.monotonic()
        s.sendall(b"\n" * 100000)
        # Then a real move: the window must still hear it and answer with
        # its own once the person clicks again.
        s.sendall(b"COUP 0\n")
        time.sleep(2)
        subprocess.run(["xdotool", "mousemove", "72", "272", "click", "1"], env=xdo)
        reponse = lire_message(s, tampon)
        apres = rss_kio(fenetre.pid)
        print(f"déluge de 100 000 lignes puis un coup : réponse « {reponse} » "
              f"{time.monotonic() - debut:.1f} s après ; mémoire de la fenêtre {avant} Kio "
              f"avant, {apres} Kio après")
        s.sendall(b"AU REVOIR\n")
    finally:
        time.sleep(0.5)
        fenetre.terminate()
        fenetre.wait(5)


if __name__ == "__main__":
    main()
