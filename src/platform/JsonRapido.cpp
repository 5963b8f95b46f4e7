#include "platform/JsonRapido.h"

namespace koru {

// The parser keeps the depth it was made with when it grows for a longer document.
AnalisadorJson::AnalisadorJson() : m_pronto(m_parser.allocate(4096, ProfundidadeMaximaJson) == simdjson::SUCCESS) {}

bool AnalisadorJson::analisa(QByteArrayView bytes, simdjson::dom::element& raiz, bool folga)
{
    if (!m_pronto || bytes.startsWith("\xFF\xFE"))
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return m_parser.parse(bytes.data(), size_t(bytes.size()), !folga).get(raiz) == simdjson::SUCCESS;
}

Json arvoreJson(simdjson::dom::element e)
{
    using T = simdjson::dom::element_type;
    switch (e.type()) {
    case T::ARRAY: {
        const simdjson::dom::array a = e.get_array().value_unsafe();
        Json j = Json::array();
        auto& elementos = j.get_ref<Json::array_t&>();
        elementos.reserve(a.size());
        for (simdjson::dom::element x : a)
            elementos.push_back(arvoreJson(x));
        return j;
    }
    case T::OBJECT: {
        const simdjson::dom::object o = e.get_object().value_unsafe();
        Json j = Json::object();
        for (simdjson::dom::key_value_pair m : o)
            j[std::string(m.key)] = arvoreJson(m.value);
        return j;
    }
    case T::STRING:
        return Json(std::string(e.get_string().value_unsafe()));
    case T::INT64: {
        const int64_t v = e.get_int64().value_unsafe();
        return v < 0 ? Json(v) : Json(uint64_t(v));
    }
    case T::UINT64:
        return Json(e.get_uint64().value_unsafe());
    case T::DOUBLE:
        return Json(e.get_double().value_unsafe());
    case T::BOOL:
        return Json(e.get_bool().value_unsafe());
    case T::NULL_VALUE:
        break;
    }
    return Json();
}

} // namespace koru
