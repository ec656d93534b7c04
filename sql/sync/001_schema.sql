-- The central tables: one row per site, each site's rows of its file, and the log of runs.
-- Rows are never deleted here: a row gone from a site's file keeps gone_at, the time its
-- absence was first seen, and loses it again when the row comes back.
--
-- raw holds a row's values exactly as the file stores them: per value one tag byte
-- ('n' null, 'i' integer and 'r' real: 8 bytes big-endian; 't' text and 'b' blob: a 4-byte
-- big-endian length, then the bytes). unfit names the columns whose value did not fit the
-- central column's type (those are NULL there; raw has them).

CREATE TABLE sites (
    site_id       serial PRIMARY KEY,
    name          text NOT NULL UNIQUE,
    role_name     name UNIQUE,
    file_identity text UNIQUE,
    file_path     text,
    bound_at      timestamptz
);

CREATE TABLE workdialy (
    site_id   integer NOT NULL REFERENCES sites,
    row_key   bytea NOT NULL,
    dialy_id  bigint,
    user_id   text,
    work_date date,
    starttime time,
    endtime   time,
    wdata1    text,
    wdata2    text,
    wdata3    text,
    w_tanka   numeric,
    rtime     numeric,
    atime     interval,
    ztime     interval,
    ntime     interval,
    mtime     interval,
    ktime     interval,
    daykind   integer,
    r_tanka   numeric,
    z_tanka   numeric,
    n_tanka   numeric,
    m_tanka   numeric,
    notes     text,
    raw       bytea NOT NULL,
    unfit     text[] NOT NULL DEFAULT '{}',
    synced_at timestamptz NOT NULL DEFAULT now(),
    gone_at   timestamptz,
    PRIMARY KEY (site_id, row_key)
);
CREATE INDEX workdialy_month ON workdialy (work_date) WHERE gone_at IS NULL;

-- Users (user_list), jobs (project), settings (text_conf) and the program's own tables
-- (approvals, crews, ...), whatever columns they have.
CREATE TABLE site_rows (
    site_id    integer NOT NULL REFERENCES sites,
    table_name text NOT NULL,
    row_key    bytea NOT NULL,
    data       jsonb NOT NULL,
    raw        bytea NOT NULL,
    unfit      text[] NOT NULL DEFAULT '{}',
    synced_at  timestamptz NOT NULL DEFAULT now(),
    gone_at    timestamptz,
    PRIMARY KEY (site_id, table_name, row_key)
);

CREATE TABLE sync_runs (
    run_id      bigserial PRIMARY KEY,
    site_id     integer NOT NULL REFERENCES sites,
    started_at  timestamptz NOT NULL,
    finished_at timestamptz NOT NULL DEFAULT now(),
    full_run    boolean NOT NULL,
    rows_sent   bigint NOT NULL,
    rows_new    bigint NOT NULL,
    rows_changed bigint NOT NULL,
    rows_gone   bigint NOT NULL,
    duration_ms bigint NOT NULL,
    file_path   text
);
