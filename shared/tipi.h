#pragma once
// Types shared by both programs: point arrays, system vectors, report lines, callbacks.
#include "platform/errors/errori.h"

#include <array>
#include <string>

// An array indexed from Da to A, as the data files and reports count; an index outside
// the range is a fault of the program and never touches memory outside the array.
template <typename T, int Da, int A>
class Tarray {
public:
    static constexpr int primo = Da;
    static constexpr int ultimo = A;

    T& operator[](int i)
    {
        controlla(i);
        return d_[static_cast<std::size_t>(i - Da)];
    }
    const T& operator[](int i) const
    {
        controlla(i);
        return d_[static_cast<std::size_t>(i - Da)];
    }
    void riempi(const T& v) { d_.fill(v); }
    bool operator==(const Tarray&) const = default;

private:
    static void controlla(int i)
    {
        if (i < Da || i > A)
            throw platform::ErroreInterno("indice " + std::to_string(i) + " fuori da " +
                                          std::to_string(Da) + ".." + std::to_string(A));
    }
    std::array<T, static_cast<std::size_t>(A - Da + 1)> d_{};
};

using Tvettore_dati = Tarray<double, 1, 200>;
using Tvettore_sistema = Tarray<double, 1, 15>;

struct Tpunto_superficie {
    double x = 0, y = 0, z = 0;
    bool operator==(const Tpunto_superficie&) const = default;
};
using Tpunti_superficie = Tarray<Tpunto_superficie, 1, 100>;

using Tfunzione_modello = double (*)(double);
using Tprocedura_disegno = void (*)();

// A report line, axis name or label: UTF-8 text of at most 130 characters (writers cut it).
using Tstringa = std::string;
using Ttesti = Tarray<Tstringa, 1, 200>;
