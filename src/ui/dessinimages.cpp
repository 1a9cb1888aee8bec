#include "ui/dessinimages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>
#include <vector>

namespace irokan::dessin {

namespace {

constexpr QPointF CentrePuits(40.5, 40.5);
constexpr double RayonBol = 39.3;   // outer edge of the wooden bowl
constexpr double RayonCreux = 34.3; // inner edge of its rim: the hollow itself

const QColor RougeFond(128, 0, 0);

// ---------------------------------------------------------------------------
// Deterministic randomness and noise. The standard distributions are
// implementation-defined, so the conversions to reals are done by hand.

class Alea
{
public:
    explicit Alea(std::uint64_t graine) : etat_(graine) {}

    std::uint64_t suivant()
    {
        std::uint64_t z = (etat_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double reel() { return static_cast<double>(suivant() >> 11) * 0x1.0p-53; }
    double entre(double a, double b) { return a + (b - a) * reel(); }

private:
    std::uint64_t etat_;
};

double hachage(int x, int y, std::uint32_t graine)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393U +
                      static_cast<std::uint32_t>(y) * 668265263U + graine * 2246822519U;
    h = (h ^ (h >> 13)) * 1274126177U;
    h ^= h >> 16;
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double lisser(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

double bruit(double x, double y, std::uint32_t graine)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = lisser(x - fx), ty = lisser(y - fy);
    const double a = hachage(ix, iy, graine), b = hachage(ix + 1, iy, graine);
    const double c = hachage(ix, iy + 1, graine), d = hachage(ix + 1, iy + 1, graine);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Fractal noise in 0..1.
double bruitFractal(double x, double y, std::uint32_t graine, int octaves)
{
    double somme = 0.0, amplitude = 0.5, total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        somme += amplitude * bruit(x, y, graine + static_cast<std::uint32_t>(o) * 101U);
        total += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return somme / total;
}

double borne(double v, double bas, double haut)
{
    return std::clamp(v, bas, haut);
}

QColor melange(const QColor& a, const QColor& b, double t)
{
    t = borne(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor eclairer(const QColor& c, double facteur)
{
    return QColor::fromRgbF(static_cast<float>(borne(c.redF() * facteur, 0.0, 1.0)),
                            static_cast<float>(borne(c.greenF() * facteur, 0.0, 1.0)),
                            static_cast<float>(borne(c.blueF() * facteur, 0.0, 1.0)), c.alphaF());
}

QColor avecAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// ---------------------------------------------------------------------------
// Wood. The grain runs along x; the rings are bands across y, warped by
// low-frequency noise so that no two boards look ruled.

struct Essence
{
    QColor clair;
    QColor sombre;
    double anneauxParPixel; // ring frequency across the grain
    double ondulation;      // how far the rings wander
    std::uint32_t graine;
};

QColor couleurBois(const Essence& e, double x, double y)
{
    const double deformation = bruitFractal(x * 0.0035, y * 0.018, e.graine, 4);
    const double t = y * e.anneauxParPixel + deformation * e.ondulation;
    const double anneau = t - std::floor(t);
    // Late wood: a narrow dark band in each ring, soft on one side only.
    const double tardif = std::pow(std::sin(anneau * std::numbers::pi), 6.0);
    const double fibres = bruitFractal(x * 0.02, y * 0.9, e.graine + 17U, 3);
    const double taches = bruitFractal(x * 0.003, y * 0.02, e.graine + 41U, 3);
    const double m = 0.5 * tardif + 0.35 * fibres + 0.25 * (taches - 0.5);
    return melange(e.clair, e.sombre, m);
}

// A wood texture of the given pixel size, grain offset by (dx, dy) so that two
// pieces cut from the same essence still differ.
QImage textureBois(const Essence& e, QSize taille, double dx = 0.0, double dy = 0.0)
{
    QImage image(taille, QImage::Format_RGB32);
    for (int y = 0; y < taille.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < taille.width(); ++x)
            ligne[x] = couleurBois(e, x + dx, y + dy).rgb();
    }
    return image;
}

// The wood of `e` over `largeur` x `hauteur` logical pixels at `echelle`. At
// the reference scale it is worked out pixel by pixel; at any other, that
// texture (worked out once and kept) is resampled smoothly: the grain is
// soft, and the edges drawn over it stay sharp, while a large board is drawn
// in a fraction of the time.
QImage bois(const Essence& e, double largeur, double hauteur, double echelle, double dx = 0.0,
            double dy = 0.0)
{
    const QSize reference(static_cast<int>(std::lround(largeur * EchelleReference)),
                          static_cast<int>(std::lround(hauteur * EchelleReference)));
    static std::mutex garde;
    static std::map<std::tuple<std::uint32_t, int, int, double, double>, QImage> faites;
    QImage texture;
    {
        const std::lock_guard<std::mutex> verrou(garde);
        QImage& faite = faites[{e.graine, reference.width(), reference.height(), dx, dy}];
        if (faite.isNull()) faite = textureBois(e, reference, dx, dy);
        texture = faite;
    }
    const QSize taille(static_cast<int>(std::lround(largeur * echelle)),
                       static_cast<int>(std::lround(hauteur * echelle)));
    if (taille == reference) return texture;
    return texture.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---------------------------------------------------------------------------
// Seeds.

struct Graine
{
    QPointF centre; // logical pixels inside the pit picture
    double angle;   // degrees
    double rx;
    double ry;
    double teinte;  // 0..1, from grey-beige to grey-brown
    double lumiere; // 1 for a seed in full light, less for one deep in a heap
    bool tache;     // shows the little hilum scar
};

constexpr double RayonLong = 6.4;
constexpr double RayonCourt = 5.6;

Graine nouvelleGraine(QPointF centre, Alea& alea)
{
    Graine g;
    g.centre = centre;
    g.angle = alea.entre(0.0, 180.0);
    const double taille = alea.entre(0.97, 1.03);
    g.rx = RayonLong * taille;
    g.ry = RayonCourt * taille * alea.entre(0.96, 1.04);
    g.teinte = alea.reel();
    g.lumiere = 1.0;
    g.tache = alea.reel() < 0.6;
    return g;
}

QPainterPath contourGraine(const Graine& g)
{
    QPainterPath local;
    local.addEllipse(QPointF(0, 0), g.rx, g.ry);
    QTransform t;
    t.translate(g.centre.x(), g.centre.y());
    t.rotate(g.angle);
    return t.map(local);
}

// The soft contact shadow under a seed; light comes from the top left.
void dessinerOmbreGraine(QPainter& p, const Graine& g)
{
    p.save();
    p.translate(g.centre + QPointF(1.1, 1.7));
    p.rotate(g.angle);
    p.scale(g.rx + 1.8, g.ry + 1.8);
    QRadialGradient ombre(QPointF(0, 0), 1.0);
    ombre.setColorAt(0.0, QColor(20, 8, 0, 170));
    ombre.setColorAt(0.55, QColor(20, 8, 0, 110));
    ombre.setColorAt(1.0, QColor(20, 8, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(ombre);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.restore();
}

// The golden glow around a seed that is being captured.
void dessinerHalo(QPainter& p, const Graine& g)
{
    const double r = g.rx + 6.5;
    QRadialGradient halo(g.centre, r);
    halo.setColorAt(0.0, QColor(255, 250, 170, 255));
    halo.setColorAt(0.55, QColor(255, 225, 60, 235));
    halo.setColorAt(0.8, QColor(255, 160, 0, 120));
    halo.setColorAt(1.0, QColor(255, 120, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(g.centre, r, r);
}

void dessinerGraine(QPainter& p, const Graine& g)
{
    const QPainterPath contour = contourGraine(g);
    const double r = std::max(g.rx, g.ry);
    const QPointF c = g.centre;

    // Awalé seeds are smooth grey pebble-like nuts, some greener, some browner.
    const QColor base = eclairer(
        melange(QColor(164, 158, 134), QColor(122, 108, 90), g.teinte * g.teinte), g.lumiere);
    const QColor clair = eclairer(QColor(222, 216, 194), g.lumiere);
    const QColor bord = eclairer(QColor(70, 60, 50), g.lumiere);

    // The gradient lives in picture coordinates so that every seed is lit from
    // the same side whatever its rotation.
    QRadialGradient corps(c + QPointF(-0.12 * r, -0.18 * r), 1.18 * r,
                          c + QPointF(-0.42 * r, -0.5 * r));
    corps.setColorAt(0.0, clair);
    corps.setColorAt(0.3, melange(clair, base, 0.55));
    corps.setColorAt(0.68, base);
    corps.setColorAt(1.0, bord);
    p.setPen(Qt::NoPen);
    p.setBrush(corps);
    p.drawPath(contour);

    p.save();
    p.setClipPath(contour, Qt::IntersectClip);
    // Light bounced from the wood below, on the shadowed side.
    QRadialGradient reflet(c + QPointF(0.55 * r, 0.7 * r), 0.75 * r);
    reflet.setColorAt(0.0, QColor(190, 130, 80, static_cast<int>(70 * g.lumiere)));
    reflet.setColorAt(1.0, QColor(190, 130, 80, 0));
    p.setBrush(reflet);
    p.drawPath(contour);
    // Faint growth lines, following the seed's own outline.
    p.translate(c);
    p.rotate(g.angle);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 50, 40, 22), 0.45));
    p.drawEllipse(QPointF(0.6, 0.2), g.rx * 0.62, g.ry * 0.58);
    p.drawEllipse(QPointF(0.3, 0.1), g.rx * 0.84, g.ry * 0.8);
    if (g.tache) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(55, 42, 32, 110));
        p.drawEllipse(QPointF(g.rx * 0.8, 0.0), 0.75, 1.5);
    }
    p.restore();

    // Glossy spot.
    p.save();
    p.translate(c + QPointF(-0.36 * r, -0.42 * r));
    p.rotate(-35.0);
    p.scale(0.38 * r, 0.22 * r);
    QRadialGradient brillance(QPointF(0, 0), 1.0);
    brillance.setColorAt(0.0,
                         QColor(255, 255, 250, static_cast<int>(210 * std::min(1.0, g.lumiere))));
    brillance.setColorAt(1.0, QColor(255, 255, 250, 0));
    p.setBrush(brillance);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.restore();

    // A crisp thin edge keeps neighbouring seeds apart.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(avecAlpha(eclairer(QColor(45, 36, 28), g.lumiere), 150), 0.45));
    p.drawPath(contour);
}

// ---------------------------------------------------------------------------
// Arrangements.
//
// Up to a dozen, each count has its own tidy figure, made of rows a player
// reads at a glance: 6 is 3+3, 7 is 2+3+2, 9 is 3x3, 12 is 3x4...

std::vector<QPointF> enRangees(std::initializer_list<int> tailles, double pasVertical)
{
    std::vector<QPointF> points;
    const double y0 = -0.5 * static_cast<double>(tailles.size() - 1) * pasVertical;
    int rangee = 0;
    for (int taille : tailles) {
        for (int j = 0; j < taille; ++j)
            points.emplace_back(j - 0.5 * (taille - 1), y0 + rangee * pasVertical);
        ++rangee;
    }
    return points;
}

std::vector<QPointF> figure(int n)
{
    constexpr double Hex = 0.866;
    switch (n) {
    case 1:
        return {{0, 0}};
    case 2:
        return {{-0.5, -0.5}, {0.5, 0.5}};
    case 3:
        return enRangees({1, 2}, Hex);
    case 4:
        return enRangees({2, 2}, 1.0);
    case 5:
        return {{-0.72, -0.72}, {0.72, -0.72}, {0, 0}, {-0.72, 0.72}, {0.72, 0.72}};
    case 6:
        return enRangees({3, 3}, 1.05);
    case 7:
        return enRangees({2, 3, 2}, Hex);
    case 8:
        return enRangees({3, 2, 3}, Hex);
    case 9:
        return enRangees({3, 3, 3}, 1.0);
    case 10:
        return enRangees({3, 4, 3}, Hex);
    case 11:
        return enRangees({4, 3, 4}, Hex);
    case 12:
        return enRangees({4, 4, 4}, 1.0);
    default:
        return {};
    }
}

std::vector<Graine> disposerFigure(int n)
{
    Alea alea(0x5EED0000ULL + static_cast<std::uint64_t>(n));
    // Few seeds lie a little apart; a full figure must still fit the hollow.
    const double pas = n <= 5 ? 15.5 : 14.4;
    std::vector<Graine> graines;
    for (const QPointF& point : figure(n)) {
        const QPointF jeu(alea.entre(-0.25, 0.25), alea.entre(-0.25, 0.25));
        graines.push_back(nouvelleGraine(CentrePuits + point * pas + jeu, alea));
    }
    return graines;
}

// Beyond a dozen, the seeds are dropped one by one into the bowl: each one
// settles at the lowest spot it can reach, on the floor of the bowl or resting
// on the seeds already there, so the heap packs and rises like a real one.
// The same sequence serves every count, so one more seed in a pit is one more
// seed on the heap.
struct GraineTas
{
    Graine graine;
    double hauteur; // in seed diameters above the bottom of the bowl
};

constexpr double Contact = 2.0 * 5.9; // distance between the centres of two touching seeds

std::vector<GraineTas> construireTas(int total)
{
    Alea alea(0x7A5ULL);
    constexpr double RayonPose = RayonCreux - 6.2;
    std::vector<GraineTas> tas;
    auto hauteurEn = [&tas](QPointF q) {
        const double rho = std::hypot(q.x(), q.y());
        if (rho > RayonPose) return 1e9;
        // The floor of the bowl rises towards its wall.
        double h = 0.9 * (rho / RayonPose) * (rho / RayonPose);
        for (const GraineTas& autre : tas) {
            const QPointF d = q - (autre.graine.centre - CentrePuits);
            const double dist2 = d.x() * d.x() + d.y() * d.y();
            if (dist2 < Contact * Contact)
                h = std::max(h, autre.hauteur + std::sqrt(Contact * Contact - dist2) / Contact);
        }
        return h;
    };
    for (int i = 0; i < total; ++i) {
        // Candidate spots: a few anywhere, and a ring round each seed already
        // there, where a newcomer would come to rest against it.
        std::vector<QPointF> essais;
        for (int k = 0; k < 24; ++k) {
            const double rho = RayonPose * std::sqrt(alea.reel());
            const double phi = alea.entre(0.0, 2.0 * std::numbers::pi);
            essais.emplace_back(rho * std::cos(phi), rho * std::sin(phi));
        }
        for (const GraineTas& autre : tas) {
            const double phase = alea.entre(0.0, 2.0 * std::numbers::pi);
            for (int k = 0; k < 10; ++k) {
                const double phi = phase + k * 2.0 * std::numbers::pi / 10.0;
                essais.push_back(autre.graine.centre - CentrePuits +
                                 QPointF(std::cos(phi), std::sin(phi)) * (Contact * 1.02));
            }
        }
        QPointF meilleur;
        double hauteurMin = 1e9;
        for (const QPointF& q : essais) {
            // A little noise keeps the heap from growing in perfect rings.
            const double h = hauteurEn(q) + alea.entre(0.0, 0.04);
            if (h < hauteurMin) {
                hauteurMin = h;
                meilleur = q;
            }
        }
        Graine g = nouvelleGraine(CentrePuits + meilleur, alea);
        // Seeds higher up are nearer the eye.
        const double proche = 1.0 + 0.03 * hauteurMin;
        g.rx *= proche;
        g.ry *= proche;
        tas.push_back({g, hauteurMin});
    }
    return tas;
}

std::vector<Graine> disposerTas(const std::vector<GraineTas>& sequence, int n)
{
    std::vector<GraineTas> tas(sequence.begin(), sequence.begin() + n);
    // A seed with others lying on it is in their shade.
    for (GraineTas& t : tas) {
        int dessus = 0;
        for (const GraineTas& autre : tas) {
            const QPointF d = autre.graine.centre - t.graine.centre;
            if (autre.hauteur > t.hauteur + 0.2 && std::hypot(d.x(), d.y()) < Contact) ++dessus;
        }
        t.graine.lumiere = std::max(0.6, 1.0 - 0.1 * dessus);
    }
    std::stable_sort(tas.begin(), tas.end(),
                     [](const GraineTas& a, const GraineTas& b) { return a.hauteur < b.hauteur; });
    std::vector<Graine> graines;
    for (const GraineTas& t : tas)
        graines.push_back(t.graine);
    return graines;
}

// The figures are the counting aid: a figure whose seeds touch, or that spills
// over the rim, would defeat it, so the tool refuses to draw one.
} // namespace

bool VerifierFigures()
{
    bool ok = true;
    for (int n = 1; n <= 12; ++n) {
        const std::vector<Graine> graines = disposerFigure(n);
        if (static_cast<int>(graines.size()) != n) ok = false;
        for (std::size_t i = 0; i < graines.size(); ++i) {
            const QPointF d0 = graines[i].centre - CentrePuits;
            if (std::hypot(d0.x(), d0.y()) + graines[i].rx > RayonCreux - 0.5) {
                std::fprintf(stderr, "figure %d: seed %zu leaves the hollow\n", n, i);
                ok = false;
            }
            for (std::size_t j = i + 1; j < graines.size(); ++j) {
                const QPointF d = graines[i].centre - graines[j].centre;
                if (std::hypot(d.x(), d.y()) < graines[i].rx + graines[j].rx + 0.4) {
                    std::fprintf(stderr, "figure %d: seeds %zu and %zu touch\n", n, i, j);
                    ok = false;
                }
            }
        }
    }
    return ok;
}

namespace {

// ---------------------------------------------------------------------------
// Digits, drawn as pen strokes rather than with a font, so that the pictures
// do not depend on the fonts of the machine that builds them. Each glyph lives
// in a 6 x 10 box.

QPainterPath chiffre(int c)
{
    QPainterPath t;
    switch (c) {
    case 0:
        t.addEllipse(QRectF(0.5, 0.4, 5.0, 9.2));
        break;
    case 1:
        t.moveTo(1.2, 2.4);
        t.lineTo(3.6, 0.4);
        t.lineTo(3.6, 9.6);
        break;
    case 2:
        t.moveTo(0.7, 2.6);
        t.cubicTo(0.9, -0.1, 5.5, -0.1, 5.3, 2.8);
        t.cubicTo(5.1, 5.0, 1.2, 6.9, 0.5, 9.6);
        t.lineTo(5.6, 9.6);
        break;
    case 3:
        t.moveTo(0.6, 1.5);
        t.cubicTo(2.0, -0.3, 5.5, 0.3, 5.1, 2.6);
        t.cubicTo(4.9, 4.1, 3.5, 4.6, 2.3, 4.7);
        t.cubicTo(4.3, 4.7, 5.7, 5.7, 5.5, 7.3);
        t.cubicTo(5.3, 9.9, 1.6, 10.2, 0.4, 8.5);
        break;
    case 4:
        t.moveTo(4.3, 9.6);
        t.lineTo(4.3, 0.4);
        t.lineTo(0.4, 6.8);
        t.lineTo(5.7, 6.8);
        break;
    case 5:
        t.moveTo(5.2, 0.4);
        t.lineTo(1.3, 0.4);
        t.lineTo(0.9, 4.5);
        t.cubicTo(2.9, 3.4, 5.7, 4.1, 5.5, 6.9);
        t.cubicTo(5.3, 9.9, 1.6, 10.2, 0.4, 8.5);
        break;
    case 6:
        t.moveTo(4.9, 0.7);
        t.cubicTo(2.2, -0.1, 0.5, 2.6, 0.5, 6.8);
        t.addEllipse(QRectF(0.5, 4.3, 5.0, 5.3));
        break;
    case 7:
        t.moveTo(0.4, 0.4);
        t.lineTo(5.6, 0.4);
        t.lineTo(2.2, 9.6);
        break;
    case 8:
        t.addEllipse(QRectF(0.9, 0.4, 4.2, 4.3));
        t.addEllipse(QRectF(0.4, 4.7, 5.2, 4.9));
        break;
    case 9:
        t.addEllipse(QRectF(0.5, 0.4, 5.0, 5.3));
        t.moveTo(5.5, 3.2);
        t.cubicTo(5.5, 7.4, 3.8, 9.9, 1.1, 9.3);
        break;
    default:
        break;
    }
    return t;
}

// The count in a small cream tag in the bottom right corner of a pit.
void dessinerCompte(QPainter& p, int n)
{
    const QString texte = QString::number(n);
    const double unite = 0.78; // logical pixels per glyph unit: digits 7.8 px high
    const double avance = 7.1;
    const double largeurTexte = (texte.size() * avance - 1.1) * unite;
    const double hauteurTexte = 10.0 * unite;
    const double marge = 2.6;
    const QRectF etiquette(CotePuits - 2.2 - largeurTexte - 2 * marge,
                           CotePuits - 2.2 - hauteurTexte - 2 * marge + 0.6,
                           largeurTexte + 2 * marge, hauteurTexte + 2 * marge - 0.6);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(etiquette.translated(0.6, 0.8), 4.0, 4.0);
    QLinearGradient fond(etiquette.topLeft(), etiquette.bottomLeft());
    fond.setColorAt(0.0, QColor(250, 238, 200));
    fond.setColorAt(1.0, QColor(222, 200, 150));
    p.setBrush(fond);
    p.setPen(QPen(QColor(70, 36, 14), 0.7));
    p.drawRoundedRect(etiquette, 4.0, 4.0);

    p.save();
    p.translate(etiquette.left() + marge, etiquette.top() + marge - 0.3);
    p.scale(unite, unite);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 24, 6), 1.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (QChar ch : texte) {
        p.drawPath(chiffre(ch.digitValue()));
        p.translate(avance, 0);
    }
    p.restore();
}

// ---------------------------------------------------------------------------
// The pit.

QImage nouvelleImage(double largeur, double hauteur, double echelle)
{
    return QImage(static_cast<int>(std::lround(largeur * echelle)),
                  static_cast<int>(std::lround(hauteur * echelle)), QImage::Format_RGB32);
}

void preparer(QPainter& p, double echelle)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(echelle, echelle);
}

// The wood of the cups, and its grain at the pit pictures' pixel size.
const Essence BoisBol{QColor(176, 116, 62), QColor(112, 64, 30), 0.045, 2.6, 11U};

QImage grainBol(double echelle)
{
    return bois(BoisBol, CotePuits, CotePuits, echelle);
}

// The empty pit: a wooden cup turned from a plank, painted in the pit
// picture's logical coordinates over whatever ground `p` already holds.
// Captured pits glow from inside.
void peindreBol(QPainter& p, const QImage& grain, bool capture)
{
    const QPointF c = CentrePuits;

    // Shadow of the cup on the red cloth.
    QRadialGradient ombre(c + QPointF(1.0, 1.5), RayonBol + 2.6);
    ombre.setColorAt((RayonBol - 2.0) / (RayonBol + 2.6), QColor(30, 0, 0, 150));
    ombre.setColorAt(1.0, QColor(30, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(ombre);
    p.drawEllipse(c + QPointF(1.0, 1.5), RayonBol + 2.6, RayonBol + 2.6);

    QPainterPath bol;
    bol.addEllipse(c, RayonBol, RayonBol);
    QPainterPath creux;
    creux.addEllipse(c, RayonCreux, RayonCreux);

    // Rim: convex, lit from the top left.
    p.save();
    p.setClipPath(bol);
    p.drawImage(QRectF(0, 0, CotePuits, CotePuits), grain);
    QLinearGradient relief(c + QPointF(-RayonBol, -RayonBol) * 0.7,
                           c + QPointF(RayonBol, RayonBol) * 0.7);
    relief.setColorAt(0.0, QColor(255, 235, 200, 110));
    relief.setColorAt(0.5, QColor(255, 235, 200, 0));
    relief.setColorAt(0.5001, QColor(40, 15, 0, 0));
    relief.setColorAt(1.0, QColor(40, 15, 0, 140));
    p.setBrush(relief);
    p.drawPath(bol);
    p.restore();

    // Hollow: concave, so its far (bottom right) wall catches the light and
    // its near wall lies in the rim's shadow.
    p.save();
    p.setClipPath(creux);
    p.drawImage(QRectF(0, 0, CotePuits, CotePuits), grain);
    p.setPen(Qt::NoPen);
    p.setBrush(capture ? QColor(255, 190, 90, 70) : QColor(40, 16, 0, 80));
    p.drawPath(creux);
    QRadialGradient paroi(c + QPointF(2.6, 3.4), RayonCreux + 3.6);
    paroi.setColorAt(0.0, QColor(0, 0, 0, 0));
    paroi.setColorAt(0.62, QColor(0, 0, 0, 0));
    paroi.setColorAt(1.0, QColor(25, 8, 0, capture ? 120 : 200));
    p.setBrush(paroi);
    p.drawPath(creux);
    QRadialGradient lumiere(c + QPointF(-3.2, -4.0), RayonCreux + 3.0);
    lumiere.setColorAt(0.0, QColor(255, 200, 140, 0));
    lumiere.setColorAt(0.8, QColor(255, 200, 140, 0));
    lumiere.setColorAt(1.0, QColor(255, 200, 140, 95));
    p.setBrush(lumiere);
    p.drawPath(creux);
    if (capture) {
        QRadialGradient braise(c, RayonCreux);
        braise.setColorAt(0.0, QColor(255, 236, 140, 200));
        braise.setColorAt(0.7, QColor(255, 190, 60, 110));
        braise.setColorAt(1.0, QColor(255, 150, 20, 0));
        p.setBrush(braise);
        p.drawPath(creux);
    }
    p.restore();

    // Edges: the outer rim line, and the lip, dark where it turns away from
    // the light and bright where it faces it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 18, 4, 200), 0.8));
    p.drawEllipse(c, RayonBol, RayonBol);
    QConicalGradient levre(c, 135.0);
    levre.setColorAt(0.0, QColor(60, 25, 5, 220));
    levre.setColorAt(0.5, QColor(255, 220, 170, 200));
    levre.setColorAt(1.0, QColor(60, 25, 5, 220));
    p.setPen(QPen(QBrush(levre), 0.9));
    p.drawEllipse(c, RayonCreux, RayonCreux);

    if (capture) {
        // A bright ring round the cup: this pit is being emptied.
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(QColor(255, 200, 40, 90 - 25 * i), 2.2 + 2.2 * i));
            p.drawEllipse(c, RayonBol - 0.8, RayonBol - 0.8);
        }
        p.setPen(QPen(QColor(255, 235, 90), 1.5));
        p.drawEllipse(c, RayonBol - 0.8, RayonBol - 0.8);
    }
}

} // namespace

QImage DessinerBol(bool capture, double echelle)
{
    QImage image = nouvelleImage(CotePuits, CotePuits, echelle);
    image.fill(RougeFond);
    QPainter p(&image);
    preparer(p, echelle);
    peindreBol(p, grainBol(echelle), capture);
    return image;
}

namespace {

void peindreGraines(QPainter& p, const std::vector<Graine>& graines)
{
    for (const Graine& g : graines) {
        dessinerOmbreGraine(p, g);
        dessinerGraine(p, g);
    }
}

QImage dessinerPuits(const QImage& bol, const std::vector<Graine>& graines, bool capture,
                     int compte, double echelle)
{
    QImage image = bol.copy();
    QPainter p(&image);
    preparer(p, echelle);
    if (capture)
        for (const Graine& g : graines)
            dessinerHalo(p, g);
    peindreGraines(p, graines);
    if (compte > 0) dessinerCompte(p, compte);
    return image;
}

// ---------------------------------------------------------------------------
// The application icon: a pit of the board holding seven seeds, on a
// transparent ground. Seven rather than the opening four, whose square reads
// as the holes of a button. The grain is cut at the pit pictures' resolution
// and scaled down, so that every size shows the same wood.

} // namespace

QImage DessinerIcone(int cote)
{
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(cote / CotePuits, cote / CotePuits);
    peindreBol(p, grainBol(EchelleReference), false);
    peindreGraines(p, disposerFigure(7));
    return image;
}

namespace {

// ---------------------------------------------------------------------------
// Main window background: 597 x 423 logical pixels. A long wooden board on a
// dark table, each row of pits in a carved trough lined with the same red as
// the pit pictures, so that the pits sit seamlessly in it.

void creuserSillon(QPainter& p, const QRectF& r)
{
    QPainterPath sillon;
    sillon.addRoundedRect(r, 9.0, 9.0);
    // Bevel on the board around the trough: light below, dark above.
    p.setPen(QPen(QColor(255, 220, 170, 90), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sillon.translated(0.7, 1.0));
    p.setPen(QPen(QColor(30, 10, 0, 150), 1.6));
    p.drawPath(sillon.translated(-0.6, -0.8));

    p.setPen(Qt::NoPen);
    p.setBrush(RougeFond);
    p.drawPath(sillon);

    // Inner shadow along the top and left walls, kept within a few pixels of
    // the edge so that the red around the pits stays the pits' own red.
    p.save();
    p.setClipPath(sillon);
    const double e = 5.0;
    QLinearGradient haut(r.topLeft(), r.topLeft() + QPointF(0, e));
    haut.setColorAt(0.0, QColor(20, 0, 0, 200));
    haut.setColorAt(1.0, QColor(20, 0, 0, 0));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), e), haut);
    QLinearGradient gauche(r.topLeft(), r.topLeft() + QPointF(e * 0.8, 0));
    gauche.setColorAt(0.0, QColor(20, 0, 0, 150));
    gauche.setColorAt(1.0, QColor(20, 0, 0, 0));
    p.fillRect(QRectF(r.left(), r.top(), e * 0.8, r.height()), gauche);
    QLinearGradient bas(r.bottomLeft(), r.bottomLeft() - QPointF(0, e * 0.6));
    bas.setColorAt(0.0, QColor(255, 120, 100, 60));
    bas.setColorAt(1.0, QColor(255, 120, 100, 0));
    p.fillRect(QRectF(r.left(), r.bottom() - e * 0.6, r.width(), e * 0.6), bas);
    p.restore();
    p.setPen(QPen(QColor(25, 5, 0, 200), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sillon);
}

void dessinerClou(QPainter& p, QPointF c)
{
    const double r = 3.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 8, 0, 120));
    p.drawEllipse(c + QPointF(0.6, 0.9), r + 0.4, r + 0.4);
    QRadialGradient laiton(c + QPointF(-0.4, -0.5), r * 1.2, c + QPointF(-1.0, -1.2));
    laiton.setColorAt(0.0, QColor(255, 240, 180));
    laiton.setColorAt(0.4, QColor(214, 168, 72));
    laiton.setColorAt(1.0, QColor(110, 70, 20));
    p.setBrush(laiton);
    p.setPen(QPen(QColor(70, 40, 10), 0.5));
    p.drawEllipse(c, r, r);
}

} // namespace

QImage DessinerFond(double echelle)
{
    const QRectF tout(0, 0, LargeurFenetre, HauteurFenetre);

    // Dark walnut table.
    const Essence noyer{QColor(86, 52, 30), QColor(38, 21, 11), 0.022, 4.0, 3U};
    QImage image = bois(noyer, LargeurFenetre, HauteurFenetre, echelle);
    QPainter p(&image);
    preparer(p, echelle);

    // Vignette: the eye goes to the board.
    QRadialGradient vignette(tout.center(), 0.62 * LargeurFenetre);
    vignette.setColorAt(0.0, QColor(0, 0, 0, 0));
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.fillRect(tout, vignette);

    // The board, on its own shadow.
    const QRectF planche(12.0, 80.0, LargeurFenetre - 24.0, 250.0);
    QPainterPath contour;
    contour.addRoundedRect(planche, 22.0, 22.0);
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawPath(contour.translated(1.5 + 0.5 * i, 2.5 + 0.7 * i));
    }
    const Essence iroko{QColor(150, 94, 50), QColor(92, 52, 24), 0.02, 3.0, 7U};
    const QImage grain = bois(iroko, LargeurFenetre, HauteurFenetre, echelle, 311.0, 57.0);
    p.save();
    p.setClipPath(contour);
    p.drawImage(tout, grain);
    // Rounded edge of the board.
    QLinearGradient arrondi(planche.topLeft(), planche.bottomLeft());
    arrondi.setColorAt(0.0, QColor(255, 230, 190, 80));
    arrondi.setColorAt(0.06, QColor(255, 230, 190, 0));
    arrondi.setColorAt(0.94, QColor(0, 0, 0, 0));
    arrondi.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.fillRect(planche, arrondi);
    p.restore();
    p.setPen(QPen(QColor(30, 12, 2, 220), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(contour);
    // Inlaid brass line just inside the edge.
    QPainterPath filet;
    filet.addRoundedRect(planche.adjusted(5.0, 5.0, -5.0, -5.0), 17.0, 17.0);
    p.setPen(QPen(QColor(30, 12, 2, 150), 1.4));
    p.drawPath(filet.translated(0.4, 0.5));
    p.setPen(QPen(QColor(214, 170, 90, 200), 0.9));
    p.drawPath(filet);

    // Troughs for the two rows: pits at y 112 and 216, x 32 to 553, 81 high.
    creuserSillon(p, QRectF(25.0, 105.0, 535.0, 95.0));
    creuserSillon(p, QRectF(25.0, 209.0, 535.0, 95.0));

    // Brass studs between the pit numbers, along both long edges.
    for (int i = 0; i < 7; ++i) {
        const double x = 28.0 + 88.0 * i;
        for (double y : {92.5, 317.5})
            dessinerClou(p, QPointF(x, y));
    }

    // A thin frame round the whole picture.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(15, 6, 0), 4.0));
    p.drawRect(tout.adjusted(2.0, 2.0, -2.0, -2.0));
    p.setPen(QPen(QColor(170, 120, 60, 150), 0.8));
    p.drawRect(tout.adjusted(4.6, 4.6, -4.6, -4.6));
    return image;
}

namespace {

// ---------------------------------------------------------------------------
// Position editor background: 582 x 414 logical pixels of plain grey with
// nine faint elephants.

// A tapered stroke along a cubic curve, as a closed outline.
QPainterPath trompe(QPointF a, QPointF b, QPointF c, QPointF d, double largeurDebut,
                    double largeurFin)
{
    constexpr int Pas = 40;
    std::vector<QPointF> gauche, droite;
    for (int i = 0; i <= Pas; ++i) {
        const double t = static_cast<double>(i) / Pas, u = 1.0 - t;
        const QPointF pt = u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
        const QPointF tg = 3 * u * u * (b - a) + 6 * u * t * (c - b) + 3 * t * t * (d - c);
        const double l = std::max(1e-9, std::hypot(tg.x(), tg.y()));
        const QPointF normale(-tg.y() / l, tg.x() / l);
        const double w = 0.5 * (largeurDebut + (largeurFin - largeurDebut) * t);
        gauche.push_back(pt + normale * w);
        droite.push_back(pt - normale * w);
    }
    QPainterPath chemin;
    chemin.moveTo(gauche.front());
    for (const QPointF& q : gauche)
        chemin.lineTo(q);
    for (auto it = droite.rbegin(); it != droite.rend(); ++it)
        chemin.lineTo(*it);
    chemin.closeSubpath();
    QPainterPath bout;
    bout.addEllipse(d, 0.5 * largeurFin, 0.5 * largeurFin);
    return chemin.united(bout);
}

// An elephant seen from the side, facing right, in a 100 x 72 box whose
// bottom is the ground.
void dessinerElephant(QPainter& p, const QColor& teinte, const QColor& trait)
{
    // Pieces are united one by one: their outlines do not all turn the same
    // way, so filling them as one path would punch holes where they overlap.
    QPainterPath corps;
    auto ajouter = [&corps](const QPainterPath& piece) { corps = corps.united(piece); };
    auto ovale = [](QRectF r) {
        QPainterPath c;
        c.addEllipse(r);
        return c;
    };
    auto patte = [](QRectF r) {
        QPainterPath c;
        c.addRoundedRect(r, 3.5, 3.5);
        return c;
    };
    ajouter(ovale(QRectF(8, 12, 66, 44)));  // belly and flanks
    ajouter(ovale(QRectF(26, 6, 44, 32)));  // high back and shoulders
    ajouter(ovale(QRectF(60, 9, 27, 30)));  // head, domed forehead
    ajouter(patte(QRectF(11, 38, 12, 34))); // near hind leg
    ajouter(patte(QRectF(25, 38, 10, 33))); // far hind leg
    ajouter(patte(QRectF(49, 38, 10, 33))); // far foreleg
    ajouter(patte(QRectF(61, 36, 12, 36))); // near foreleg
    ajouter(trompe(QPointF(78, 24), QPointF(93, 34), QPointF(86, 56), QPointF(94, 66), 12.0, 3.6));
    ajouter(ovale(QRectF(94.0, 62.2, 4.4, 4.4))); // curled tip
    p.setPen(Qt::NoPen);
    p.setBrush(teinte);
    p.drawPath(corps);

    // Tail with its tuft.
    QPainterPath queue;
    queue.moveTo(10, 28);
    queue.cubicTo(4, 34, 5, 44, 3.5, 50);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(teinte, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(queue);
    p.setPen(Qt::NoPen);
    p.setBrush(teinte);
    p.drawEllipse(QPointF(3.4, 52.0), 1.7, 3.4);

    // The big ear, standing a little proud of the shoulder line.
    QPainterPath oreille;
    oreille.moveTo(67, 12);
    oreille.cubicTo(60, 2, 45, 6, 46, 20);
    oreille.cubicTo(46, 33, 52, 44, 59, 47);
    oreille.cubicTo(62, 40, 63, 33, 69, 29);
    oreille.closeSubpath();
    p.setBrush(teinte.darker(106));
    p.setPen(QPen(trait, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(oreille);

    // Tusk and eye, lighter than the body.
    QPainterPath defense;
    defense.moveTo(80, 35);
    defense.cubicTo(83, 42, 88, 45, 95, 44);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(trait, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(defense);
    p.setPen(Qt::NoPen);
    p.setBrush(trait);
    p.drawEllipse(QPointF(76.5, 20.0), 1.2, 1.2);
    // Separation lines between the legs' pairs and the belly.
    p.setPen(QPen(trait, 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24.2, 50), QPointF(24.2, 71));
    p.drawLine(QPointF(60.2, 50), QPointF(60.2, 71));
}

} // namespace

QImage DessinerFondSpecial(double echelle)
{
    QImage image = nouvelleImage(LargeurEditeur, HauteurEditeur, echelle);
    const QColor gris(170, 170, 170);
    image.fill(gris);
    QPainter p(&image);
    preparer(p, echelle);
    const QColor silhouette(147, 147, 147);
    const QColor trait(160, 160, 160);
    const double largeurCase = LargeurEditeur / 3.0, hauteurCase = HauteurEditeur / 3.0;
    const double taille = 1.22;
    for (int ligne = 0; ligne < 3; ++ligne) {
        for (int col = 0; col < 3; ++col) {
            p.save();
            const QPointF centre((col + 0.5) * largeurCase, (ligne + 0.5) * hauteurCase);
            p.translate(centre);
            // The middle row walks the other way, as a herd would on a frieze.
            if (ligne == 1) p.scale(-1.0, 1.0);
            p.scale(taille, taille);
            p.translate(-50.0, -36.0);
            dessinerElephant(p, silhouette, trait);
            p.restore();
        }
    }
    return image;
}

// ---------------------------------------------------------------------------
// Drag icons: a fat golden arrow on a transparent ground.

QImage DessinerFleche(int cote, bool versLeHaut)
{
    QImage image(cote, cote, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(cote / 32.0, cote / 32.0);

    QPainterPath fleche;
    fleche.moveTo(16.0, 1.5);
    fleche.lineTo(29.0, 15.0);
    fleche.lineTo(21.5, 15.0);
    fleche.lineTo(21.5, 29.0);
    fleche.lineTo(10.5, 29.0);
    fleche.lineTo(10.5, 15.0);
    fleche.lineTo(3.0, 15.0);
    fleche.closeSubpath();
    if (!versLeHaut) fleche = QTransform(1, 0, 0, -1, 0, 31.0).map(fleche);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(fleche.translated(1.0, 1.0));

    // Brighter at the point, the end that tells the direction.
    const QPointF pointe = versLeHaut ? QPointF(16, 2) : QPointF(16, 29);
    const QPointF talon = versLeHaut ? QPointF(16, 29) : QPointF(16, 2);
    QLinearGradient remplissage(pointe, talon);
    remplissage.setColorAt(0.0, QColor(255, 246, 140));
    remplissage.setColorAt(0.45, QColor(255, 206, 50));
    remplissage.setColorAt(1.0, QColor(226, 120, 10));
    p.setBrush(remplissage);
    p.setPen(QPen(QColor(70, 30, 5), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(fleche);

    // A light bevel on the left side.
    p.setPen(QPen(QColor(255, 255, 220, 160), 1.0, Qt::SolidLine, Qt::RoundCap));
    if (versLeHaut) {
        p.drawLine(QPointF(12.0, 17.0), QPointF(12.0, 27.5));
        p.drawLine(QPointF(6.5, 13.6), QPointF(15.8, 3.9));
    } else {
        p.drawLine(QPointF(12.0, 14.0), QPointF(12.0, 3.5));
        p.drawLine(QPointF(6.5, 17.4), QPointF(15.8, 27.1));
    }
    return image;
}

QImage DessinerAlveole(const QImage& bol, int graines, bool capture, double echelle)
{
    // The heap of every count is the first seeds of one sequence, built once.
    static const std::vector<GraineTas> tas = construireTas(GrainesTas);
    const int n = std::max(0, graines);
    const std::vector<Graine> disposees =
        n <= 12 ? disposerFigure(n) : disposerTas(tas, std::min(n, GrainesTas));
    // Only heaps need their count written: figures are counted at a glance.
    return dessinerPuits(bol, disposees, capture, n > 12 && !capture ? n : 0, echelle);
}

// ---------------------------------------------------------------------------
// High contrast: a black board, each pit ringed in white, its count written
// large in its middle and its seeds as dots round it, so that a pit reads
// at a glance with little sight. Pits being captured are ringed and dotted
// in yellow.

QImage DessinerAlveoleContraste(int graines, bool capture, double echelle)
{
    QImage image = nouvelleImage(CotePuits, CotePuits, echelle);
    image.fill(Qt::black);
    QPainter p(&image);
    preparer(p, echelle);
    const QColor trait = capture ? CouleursContraste::Capture : QColor(Qt::white);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(trait, capture ? 4.0 : 2.6));
    p.drawEllipse(CentrePuits, 37.0, 37.0);

    // The seeds: one ring of dots up to 24, two beyond.
    const int n = std::max(0, graines);
    const int dehors = std::min(n, 24);
    const int dedans = std::min(n - dehors, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(capture ? CouleursContraste::Capture : QColor(200, 200, 200));
    const auto anneau = [&p](int combien, double rayon, double point) {
        for (int k = 0; k < combien; ++k) {
            const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / combien;
            p.drawEllipse(CentrePuits + QPointF(std::cos(angle), std::sin(angle)) * rayon, point,
                          point);
        }
    };
    anneau(dehors, 31.0, n > 24 ? 1.7 : 2.2);
    anneau(dedans, 26.6, 1.7);

    // The count, in the pictures' own pen-drawn digits.
    const QString texte = QString::number(n);
    const double unite = texte.size() > 2 ? 1.7 : 2.4; // digits 24 pixels high, 17 for three
    const double avance = 7.6;
    const double largeur = (texte.size() * avance - 1.6) * unite;
    p.translate(CentrePuits.x() - largeur / 2, CentrePuits.y() - 5.0 * unite);
    p.scale(unite, unite);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (QChar ch : texte) {
        p.drawPath(chiffre(ch.digitValue()));
        p.translate(avance, 0);
    }
    return image;
}

QImage DessinerFondContraste(double echelle)
{
    QImage image = nouvelleImage(LargeurFenetre, HauteurFenetre, echelle);
    image.fill(Qt::black);
    return image;
}

} // namespace irokan::dessin
