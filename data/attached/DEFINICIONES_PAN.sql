-- Captions of the attached documents' screens, in Spanish (DES_CAS) and Basque (DES_EUS).
CREATE TABLE DEFINICIONES_PAN (
    PANTALLA TEXT(30) NOT NULL,
    CONTROL TEXT(30) NOT NULL,
    INDICE INTEGER NOT NULL,
    DES_CAS TEXT(120),
    DES_EUS TEXT(120),
    TIPOCONTROL TEXT(20) NOT NULL,
    PRIMARY KEY (PANTALLA, CONTROL, INDICE)
);
INSERT INTO DEFINICIONES_PAN VALUES ('F_LISTA', 'F_LISTA', -1, 'Documentos guardados', 'Gordetako agiriak', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_LISTA', 'cmd', 0, '&Imprimir listado', '&Zerrenda inprimatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_LISTA', 'cmd', 2, '&Modificar', '&Aldatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_LISTA', 'cmd', 3, '&Salir', '&Irten', 'BOTON');

-- The persons windows of the three documents.
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'F_REQ_PERSONAS', -1, 'Contestación a requerimiento: interesado y representante', 'Errekerimenduari erantzuna: interesduna eta ordezkaria', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'fra', 1, 'Interesado', 'Interesduna', 'FRAME');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'fra', 2, 'Representante', 'Ordezkaria', 'FRAME');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 0, 'NIF', 'IFZ', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 19, 'NIF', 'IFZ', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 1, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 18, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 2, 'Domicilio fiscal', 'Zerga helbidea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 17, 'Domicilio fiscal', 'Zerga helbidea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 3, 'Nº portal', 'Atari zk.', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 16, 'Nº portal', 'Atari zk.', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 21, 'Escalera', 'Eskailera', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 23, 'Escalera', 'Eskailera', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 4, 'Piso', 'Solairua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 15, 'Piso', 'Solairua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 22, 'Puerta', 'Atea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 24, 'Puerta', 'Atea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 5, 'Cód. postal', 'Posta kodea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 14, 'Cód. postal', 'Posta kodea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 6, 'Municipio', 'Udalerria', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 13, 'Municipio', 'Udalerria', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 7, 'Provincia', 'Probintzia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 12, 'Provincia', 'Probintzia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 8, 'Teléfono', 'Telefonoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 11, 'Teléfono', 'Telefonoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 9, 'Correo electrónico', 'Posta elektronikoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'lbl', 10, 'Correo electrónico', 'Posta elektronikoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REQ_PERSONAS', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'F_REC_PERSONAS', -1, 'Solicitud de rectificación: interesado y representante', 'Zuzentzeko eskaera: interesduna eta ordezkaria', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'fra', 1, 'Interesado', 'Interesduna', 'FRAME');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'fra', 2, 'Representante', 'Ordezkaria', 'FRAME');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 0, 'NIF', 'IFZ', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 19, 'NIF', 'IFZ', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 1, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 18, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 2, 'Domicilio fiscal', 'Zerga helbidea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 17, 'Domicilio fiscal', 'Zerga helbidea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 3, 'Nº portal', 'Atari zk.', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 16, 'Nº portal', 'Atari zk.', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 21, 'Escalera', 'Eskailera', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 23, 'Escalera', 'Eskailera', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 4, 'Piso', 'Solairua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 15, 'Piso', 'Solairua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 22, 'Puerta', 'Atea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 24, 'Puerta', 'Atea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 5, 'Cód. postal', 'Posta kodea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 14, 'Cód. postal', 'Posta kodea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 6, 'Municipio', 'Udalerria', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 13, 'Municipio', 'Udalerria', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 7, 'Provincia', 'Probintzia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 12, 'Provincia', 'Probintzia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 8, 'Teléfono', 'Telefonoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 11, 'Teléfono', 'Telefonoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 9, 'Correo electrónico', 'Posta elektronikoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'lbl', 10, 'Correo electrónico', 'Posta elektronikoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_REC_PERSONAS', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'F_RECU_PERSONAS', -1, 'Recurso de reposición: recurrente y representante', 'Berraztertzeko errekurtsoa: errekurtsogilea eta ordezkaria', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'fra', 1, 'Recurrente', 'Errekurtsogilea', 'FRAME');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'fra', 2, 'Representante', 'Ordezkaria', 'FRAME');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 0, 'NIF', 'IFZ', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 19, 'NIF', 'IFZ', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 1, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 18, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 2, 'Domicilio fiscal', 'Zerga helbidea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 17, 'Domicilio fiscal', 'Zerga helbidea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 3, 'Nº portal', 'Atari zk.', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 16, 'Nº portal', 'Atari zk.', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 21, 'Escalera', 'Eskailera', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 23, 'Escalera', 'Eskailera', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 4, 'Piso', 'Solairua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 15, 'Piso', 'Solairua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 22, 'Puerta', 'Atea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 24, 'Puerta', 'Atea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 5, 'Cód. postal', 'Posta kodea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 14, 'Cód. postal', 'Posta kodea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 6, 'Municipio', 'Udalerria', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 13, 'Municipio', 'Udalerria', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 7, 'Provincia', 'Probintzia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 12, 'Provincia', 'Probintzia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 8, 'Teléfono', 'Telefonoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 11, 'Teléfono', 'Telefonoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 9, 'Correo electrónico', 'Posta elektronikoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 10, 'Correo electrónico', 'Posta elektronikoa', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'lbl', 20, 'Datos bancarios (entidad, sucursal, D.C., cuenta)', 'Banku datuak (erakundea, sukurtsala, K.D., kontua)', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_RECU_PERSONAS', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
