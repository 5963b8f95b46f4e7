#pragma once
// JSON documents read with simdjson: by the document reader (leJson), and by readers that walk
// a long document without building its tree (the trend documents).
//
// The quick way takes UTF-8 with or without its byte-order mark. What simdjson refuses (UTF-16,
// bytes that are no UTF-8, half a surrogate pair in an escape, a number beyond its range,
// nesting deeper than the documents allow, no JSON at all) is left to the careful way (leJson),
// which reads or refuses it as it always has.
#include "platform/JsonDoc.h"

#include <QByteArrayView>

#include <simdjson.h>

namespace koru {

// Documents nest a few levels; a deeper one is damaged or hostile and would only exhaust the
// stack of whoever walks it.
inline constexpr int ProfundidadeMaximaJson = 256;

class AnalisadorJson {
public:
    AnalisadorJson();

    // Parses the bytes into raiz; false when they are left to the careful way. With folga the
    // bytes are followed by simdjson::SIMDJSON_PADDING bytes that may be read, and are not
    // copied. What raiz holds lasts until the next call; the parser keeps its room.
    bool analisa(QByteArrayView bytes, simdjson::dom::element& raiz, bool folga = false);

private:
    simdjson::dom::parser m_parser;
    bool m_pronto = false;
};

// The tree of a parsed value as the careful way builds it: a member named twice keeps its
// first place and its last value; integers from 0 up are unsigned.
Json arvoreJson(simdjson::dom::element e);

} // namespace koru
