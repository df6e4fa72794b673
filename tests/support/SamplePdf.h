#pragma once
// PDF files the tests make themselves: pages of any size and orientation
// drawn with QPdfWriter, and small files written by hand for the cases a
// writer never makes (no pages, a password).

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace SamplePdf {

// The colour of the top left quarter of every page; the rest of the page is
// left unpainted, so it shows the ground the page is drawn on.
inline const QColor Mark(170, 20, 20);

struct Page {
    QPageSize Size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QString Text;  // lines separated by "\n"; empty: no text on the page

    // The page's size in points as it is shown (landscape turned).
    QSizeF Points() const {
        const QSizeF s = Size.size(QPageSize::Point);
        return Orientation == QPageLayout::Landscape ? s.transposed() : s;
    }
};

inline QPageLayout Layout(const Page& p) {
    return QPageLayout(p.Size, p.Orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Writes the pages to path: the top left quarter in Mark, the text's lines in
// black at the right half's top.
inline void Write(const QString& path, const QList<Page>& pages) {
    QPdfWriter w(path);
    w.setResolution(72);  // one unit a point
    w.setPageLayout(Layout(pages.value(0)));
    QPainter p(&w);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            w.setPageLayout(Layout(pages[i]));
            w.newPage();
        }
        const QSizeF s = pages[i].Points();
        p.fillRect(QRectF(0, 0, s.width() / 2, s.height() / 2), Mark);
        if (!pages[i].Text.isEmpty()) {
            p.setPen(Qt::black);
            p.setFont(f);
            const QStringList lines = pages[i].Text.split(QLatin1Char('\n'));
            for (int k = 0; k < lines.size(); ++k)
                p.drawText(QPointF(s.width() / 2 + 10, 30 + 22 * k), lines[k]);
        }
    }
}

// A PDF written object by object: objects[i] becomes object i + 1, object 1
// is the catalogue; trailer holds more entries of the trailer.
inline QByteArray ByHand(const QList<QByteArray>& objects, const QByteArray& trailer = {}) {
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets) out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " + trailer +
           " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// A well-formed file without a single page.
inline QByteArray NoPages() {
    return ByHand({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
}

// A one-page file that opens only with a password (the standard security
// handler; its password checks never match the empty password).
inline QByteArray WithPassword() {
    const QByteArray hash32 = QByteArray(32, '\x5a').toHex();
    return ByHand({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
                   "<< /Filter /Standard /V 1 /R 2 /Length 40 /O <" + hash32 + "> /U <" + hash32 + "> /P -44 >>"},
                  "/Encrypt 4 0 R /ID [<0123456789abcdef0123456789abcdef> <0123456789abcdef0123456789abcdef>]");
}

inline void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

}  // namespace SamplePdf
