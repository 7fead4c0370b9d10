#!/usr/bin/env python3
"""Checks that every C++ file includes the standard header of each std:: name it uses.

Which standard headers include which others differs between compilers and versions (GCC 14
brings in less than GCC 12), so relying on one header to bring in another builds here and
fails elsewhere. A .cpp file may rely on what its own header (same name, .h) includes.
Usage: check_std_includes.py DIR...   Exit status 1 lists each missing include.
"""
import os
import re
import sys

HEADERS = {
    'algorithm': 'sort stable_sort find find_if find_if_not any_of all_of none_of min max minmax '
                 'clamp copy copy_if copy_n fill fill_n transform remove_if unique reverse count '
                 'count_if equal lower_bound upper_bound binary_search max_element min_element '
                 'minmax_element for_each replace replace_if search mismatch partition nth_element '
                 'partial_sort rotate lexicographical_compare adjacent_find includes set_difference '
                 'set_intersection set_union merge is_sorted shuffle generate',
    'numeric': 'accumulate iota inner_product partial_sum gcd lcm reduce adjacent_difference midpoint',
    'string_view': 'string_view u8string_view wstring_view',
    'string': 'string wstring u8string u16string u32string to_string stoi stol stoll stoul stoull '
              'stod stof getline to_wstring',
    'optional': 'optional nullopt make_optional nullopt_t',
    'vector': 'vector',
    'memory': 'unique_ptr shared_ptr make_unique make_shared weak_ptr enable_shared_from_this '
              'default_delete',
    'functional': 'function bind ref cref hash less greater equal_to invoke',
    'utility': 'move forward pair make_pair exchange swap declval as_const in_place',
    'map': 'map multimap',
    'set': 'set multiset',
    'unordered_map': 'unordered_map',
    'unordered_set': 'unordered_set',
    'array': 'array',
    'deque': 'deque',
    'list': 'list',
    'tuple': 'tuple tie make_tuple get apply tuple_size',
    'variant': 'variant visit holds_alternative get_if monostate',
    'cstdint': 'uint8_t uint16_t uint32_t uint64_t int8_t int16_t int32_t int64_t intptr_t uintptr_t',
    'cstddef': 'size_t ptrdiff_t byte nullptr_t',
    'cstdlib': 'abs getenv exit free malloc strtol strtod setenv abort atoi system',
    'cstring': 'memcpy memset strlen strcmp memcmp strerror strncmp memmove strchr strrchr strstr '
               'strncpy',
    'cmath': 'floor ceil round lround llround sqrt pow fabs isnan isfinite trunc log log2 exp hypot '
             'isinf fmod',
    'thread': 'thread',
    'mutex': 'mutex lock_guard unique_lock scoped_lock',
    'condition_variable': 'condition_variable',
    'atomic': 'atomic',
    'sstream': 'ostringstream istringstream stringstream',
    'fstream': 'ifstream ofstream fstream',
    'iostream': 'cout cerr cin clog',
    'ostream': 'ostream endl',
    'istream': 'istream',
    'ios': 'ios streamsize',
    'iomanip': 'setw setprecision setfill put_time',
    'limits': 'numeric_limits',
    'type_traits': 'is_same_v is_integral_v enable_if_t decay_t remove_cvref_t is_same '
                   'is_trivially_copyable_v underlying_type_t conditional_t is_signed_v '
                   'is_unsigned_v is_floating_point_v is_enum_v remove_pointer_t',
    'iterator': 'back_inserter begin end size data distance next prev advance empty inserter '
                'reverse_iterator ssize istreambuf_iterator',
    'span': 'span',
    'stdexcept': 'runtime_error logic_error invalid_argument out_of_range length_error',
    'exception': 'exception exception_ptr current_exception rethrow_exception terminate',
    'random': 'mt19937 mt19937_64 uniform_int_distribution uniform_real_distribution '
              'random_device minstd_rand',
    'initializer_list': 'initializer_list',
    'charconv': 'from_chars to_chars chars_format',
    'system_error': 'error_code system_error errc system_category generic_category make_error_code',
    'bit': 'bit_cast popcount countl_zero bit_width has_single_bit',
    'cstdio': 'FILE fopen fclose fprintf snprintf printf fputs fwrite fread puts fflush sscanf '
              'perror ferror rename',
    'queue': 'queue priority_queue',
    'stack': 'stack',
    'regex': 'regex regex_match regex_search smatch',
    'locale': 'locale',
    'clocale': 'setlocale',
    'cctype': 'isdigit isspace isalpha tolower toupper isalnum isxdigit',
    'future': 'future async promise launch',
    'csetjmp': 'jmp_buf longjmp setjmp',
    'ratio': 'micro milli nano ratio',
}
NAMESPACES = {'chrono': 'chrono', 'filesystem': 'filesystem', 'this_thread': 'thread',
              'ranges': 'algorithm', 'views': 'ranges'}
# Headers the standard guarantees to bring in another's names (e.g. std::size with any
# container, std::ostream with <sstream>).
ALSO_FROM = {
    'iterator': {'string', 'vector', 'array', 'string_view', 'map', 'set', 'deque', 'list', 'span',
                 'unordered_map', 'unordered_set'},
    'utility': {'algorithm', 'map', 'vector', 'string', 'tuple'},
    'cstddef': {'cstdio', 'cstring', 'cstdlib', 'ctime', 'cstdint', 'vector', 'string', 'memory',
                'array'},
    'ostream': {'iostream', 'sstream', 'fstream'},
    'istream': {'iostream', 'sstream', 'fstream'},
    'ios': {'iostream', 'sstream', 'fstream', 'istream', 'ostream'},
    'cstdlib': {'cmath'},
    'exception': {'stdexcept'},
    'ratio': {'chrono'},
    'initializer_list': {'vector', 'string', 'map', 'set', 'array', 'algorithm', 'deque', 'list'},
}
HEADER_OF = {name: h for h, names in HEADERS.items() for name in names.split()}
INCLUDE = re.compile(r'#\s*include\s*[<"]([^>"]+)[>"]')
USE = re.compile(r'\bstd::(?:(\w+)::)?(\w+)')


def includes(path):
    try:
        with open(path, encoding='utf-8', errors='replace') as f:
            text = f.read()
    except OSError:
        return set(), ''
    return set(INCLUDE.findall(text)), text


def code_only(text):
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    text = re.sub(r'//[^\n]*', '', text)
    return re.sub(r'"(\\.|[^"\\\n])*"', '""', text)


def problems(path):
    have, text = includes(path)
    if path.endswith('.cpp') and os.path.exists(path[:-4] + '.h'):
        have |= includes(path[:-4] + '.h')[0]
    needed = {}
    for inner, name in USE.findall(code_only(text)):
        header = NAMESPACES.get(inner) or NAMESPACES.get(name) or HEADER_OF.get(name)
        if inner and inner not in NAMESPACES:
            header = None
        if header:
            needed.setdefault(header, 'std::' + (inner + '::' if inner else '') + name)
    return [(h, use) for h, use in sorted(needed.items())
            if h not in have and not (have & ALSO_FROM.get(h, set()))]


def main(dirs):
    found = 0
    for top in dirs:
        for folder, _, files in sorted(os.walk(top)):
            for name in sorted(files):
                if name.endswith(('.cpp', '.h')):
                    path = os.path.join(folder, name)
                    for header, use in problems(path):
                        print(f'{path}: uses {use} but does not include <{header}>')
                        found += 1
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
