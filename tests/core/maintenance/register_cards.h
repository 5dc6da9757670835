#pragma once
// Cards of both registers for the commands that move them: every byte of a card set from its
// number (so a byte lost on the way shows), the fields the commands read set on top.

#include "core/records/anketa_rec.h"
#include "core/records/ishod_rec.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include <QDate>

#include <cstring>
#include <initializer_list>
#include <vector>

// The cut-off day of the cases: a card of that day or before is old.
inline const double kCut = datevalue::fromDate(QDate(2023, 3, 5));

inline AnketaRec incoming(int n, double registered = kCut + 10, const char* mark = "")
{
    AnketaRec r;
    std::memset(&r, 0x11 * (n % 7 + 1), sizeof r);
    r.GurN = n;
    r.Klu4 = 7000 + n;
    r.NashaWxodDat = registered;
    r.Otmetka.set(QString::fromUtf8(mark));
    return r;
}

inline IshodRec outgoing(int n, double sent = kCut + 10)
{
    IshodRec r;
    std::memset(&r, 0x22 + n, sizeof r);
    r.GurN = n;
    r.Klu4 = 8000 + n;
    r.NashaIshDat = sent;
    return r;
}

template <class R>
QByteArray bytesOf(const std::vector<R>& records)
{
    QByteArray b;
    for (const R& r : records)
        b += recordbytes::of(r);
    return b;
}
template <class R>
QByteArray bytesOf(std::initializer_list<R> records)
{
    return bytesOf(std::vector<R>(records));
}
